/*
 * Derives option lists and fallback values from the transfer, channel layout, height and colour a
 * source reports. The functions keep no state and do not call one another. The two list builders
 * gather label and value pairs in display order and hand them to MakeOptionItems, while the others
 * return plain numbers or a completed colour.
 */
#include "LodestarSourceFormat.h"

#include "utils/OptionItem.h"
#include "utils/StreamSettingsOptions.h"

#include <Corvanta/AudioUtils.h>
#include <Corvanta/ColorUtils.h>
#include <Corvanta/VideoColorCharacteristics.h>

#include <cstdlib>
#include <utility>

namespace LodestarSourceFormat {

QList<OptionItem *> PresetOptions(Corvanta::TransferCharacteristic transfer)
{
    using Corvanta::TransferCharacteristic;
    // Unspecified sets both flags, so the values offered are 1, 4, 5, 6, 7, 0. PQ gives 1, 4, 5,
    // 6, 0 and HLG gives 1, 5, 7, 0; other transfers keep 1, 5, 0.
    const bool pq = transfer == TransferCharacteristic::PQ || transfer == TransferCharacteristic::Unspecified;
    const bool hlg = transfer == TransferCharacteristic::HLG || transfer == TransferCharacteristic::Unspecified;
    StreamSettingsOptions::Entries entries{{QStringLiteral("Rec. 709 / Gamma 2.4"), 1}};
    if (pq)
        entries.push_back({QStringLiteral("P3-D65 / PQ (ST 2084)"), 4});
    entries.push_back({QStringLiteral("Rec. 2020 / Gamma 2.4"), 5});
    if (pq)
        entries.push_back({QStringLiteral("Rec. 2020 / PQ (ST 2084)"), 6});
    if (hlg)
        entries.push_back({QStringLiteral("Rec. 2020 / HLG"), 7});
    entries.push_back({QStringLiteral("Custom"), 0});
    return StreamSettingsOptions::MakeOptionItems(std::move(entries));
}

QList<OptionItem *> AudioChannelLayoutOptions(int sourceLayout)
{
    // -1 is no layout to look up; 32 passes each threshold below, so every layout from 2 up is
    // offered.
    const int channels = sourceLayout == -1 ? 32
                                            : Corvanta::AudioUtils::GetChannelCountForLayout(
                                                  static_cast<Corvanta::StreamAudioChannelLayout>(sourceLayout));
    StreamSettingsOptions::Entries entries{{QStringLiteral("Default for source"), -1},
                                           {StreamSettingsOptions::GetAudioChannelLayoutName(0), 0}};
    if (channels == 1) {
        entries.push_back({StreamSettingsOptions::GetAudioChannelLayoutName(1), 1});
    } else {
        // Each layout value doubles as the channel count it needs: 6 channels get 2 and 6 but not
        // 8, and 0 channels add nothing.
        for (const int layout : {2, 6, 8})
            if (channels >= layout)
                entries.push_back({StreamSettingsOptions::GetAudioChannelLayoutName(layout), layout});
    }
    return StreamSettingsOptions::MakeOptionItems(std::move(entries));
}

int NearestResolution(const QList<OptionItem *> &resolutions, int height)
{
    if (resolutions.isEmpty())
        return 720;
    int nearest = resolutions.first()->GetValue();
    // The strict comparison keeps the earlier entry on a tie: with 720 before 1080 and a height of
    // 900, both are 180 away and 720 stays.
    for (const auto *item : resolutions)
        if (std::abs(item->GetValue() - height) < std::abs(nearest - height))
            nearest = item->GetValue();
    return nearest;
}

int PixelFormatFor(const Corvanta::VideoColorCharacteristics &colour)
{
    const int primaries = static_cast<int>(colour.primaries);
    // The test rests on the enum's numeric values: 9 and 12 still give 4, 8 and 13 give 1.
    return primaries >= 9 && primaries <= 12 ? 4 : 1;
}

Corvanta::VideoColorCharacteristics DefaultColorOf(const Corvanta::VideoColorCharacteristics &colour)
{
    using namespace Corvanta;
    VideoColorCharacteristics filled = colour;
    if (colour.primaries == ColorSpacePrimaries::Unspecified)
        filled.primaries = ColorSpacePrimaries::BT709;
    if (colour.transfer == TransferCharacteristic::Unspecified)
        filled.transfer = TransferCharacteristic::BT709;
    // Looks at the filled primaries, so this must follow their default: with both unspecified, the
    // matrix is the one for BT.709.
    if (colour.matrix == LumaChromaMatrix::Unspecified)
        filled.matrix = GetLumaChromaMatrixForPrimaries(filled.primaries);
    if (colour.range == VideoRange::Unspecified)
        filled.range = VideoRange::Legal;
    return filled;
}

} // namespace LodestarSourceFormat
