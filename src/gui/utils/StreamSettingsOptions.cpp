/*
 * Builds the combo-box lists from pairs of name and value, and translates between colour presets
 * and their primaries and transfer. A list function writes its pairs, some put the default in
 * front, and one of two makers allocates the items. The detectable lists take one more pass that
 * marks the source's own value. Both preset conversions read the same table, whose numbers have to
 * agree with the preset list shown to the user.
 */
#include "StreamSettingsOptions.h"

#include "DetectableOptionItem.h"
#include "OptionItem.h"

#include <Corvanta/ColorUtils.h>
#include <Corvanta/StreamTypeText.h>
#include <Corvanta/VideoColorCharacteristics.h>

namespace StreamSettingsOptions {
namespace {

using Corvanta::ColorSpacePrimaries;
using Corvanta::TransferCharacteristic;

const QString DefaultForSourceName = QStringLiteral("Default for source");

struct Preset {
    int number;
    ColorSpacePrimaries primaries;
    TransferCharacteristic transfer;
};

// Numbers and colour pairs must both stay unique: a repeated number would resolve to its last row,
// a repeated pair to its first. 0 is left out because it means custom. Presets 1 and 5, listed as
// "Gamma 2.4", carry the BT709 transfer.
constexpr Preset Presets[] = {
    {1, ColorSpacePrimaries::BT709, TransferCharacteristic::BT709},
    {2, ColorSpacePrimaries::SMPTE431, TransferCharacteristic::Gamma26},
    {3, ColorSpacePrimaries::SMPTE432, TransferCharacteristic::Gamma26},
    {4, ColorSpacePrimaries::SMPTE432, TransferCharacteristic::PQ},
    {5, ColorSpacePrimaries::BT2020, TransferCharacteristic::BT709},
    {6, ColorSpacePrimaries::BT2020, TransferCharacteristic::PQ},
    {7, ColorSpacePrimaries::BT2020, TransferCharacteristic::HLG},
};

Entries WithDefault(bool withDefault, Entries entries)
{
    // 0 is free for the default in the lists that come through here: heights, frame rates and
    // pixel formats from 1 up.
    if (withDefault)
        entries.insert(entries.begin(), {DefaultForSourceName, 0});
    return entries;
}

QList<DetectableOptionItem *> MarkDetected(QList<DetectableOptionItem *> items, uint8_t detected)
{
    // Done before the list is handed out, because QML reads isDetected as a constant and would not
    // notice a later change. A detected 9 marks "Rec. 2020" in the matrix list.
    for (auto *item : items)
        item->SetDetected(item->GetValue() == detected);
    return items;
}

} // namespace

QList<OptionItem *> MakeOptionItems(Entries entries)
{
    QList<OptionItem *> items;
    items.reserve(qsizetype(entries.size()));
    // The entries are this function's own copy, so their names can be moved out.
    for (auto &[name, value] : entries)
        items.append(new OptionItem(std::move(name), value, true));
    return items;
}

QList<DetectableOptionItem *> MakeDetectableOptionItems(Entries entries)
{
    QList<DetectableOptionItem *> items;
    items.reserve(qsizetype(entries.size()));
    for (auto &[name, value] : entries)
        items.append(new DetectableOptionItem(std::move(name), value, false));
    return items;
}

QList<OptionItem *> GetResolutionOptions(bool withDefault)
{
    return MakeOptionItems(WithDefault(withDefault, {{"480p", 480}, {"720p", 720}, {"1080p", 1080}, {"4K", 2160}}));
}

QList<OptionItem *> GetFrameRateOptions(bool withDefault)
{
    return MakeOptionItems(WithDefault(withDefault, {{"24", 24}, {"30", 30}, {"60", 60}}));
}

QList<OptionItem *> GetPixelFormatOptions(bool withDefault)
{
    Entries entries;
    // Starts at 1 because format 0 has no name and would show as "Unknown". The number itself
    // becomes the item's value.
    for (int format = 1; format <= 6; ++format)
        entries.push_back(
            {QString::fromStdString(Corvanta::StreamPixelFormatToString(Corvanta::StreamPixelFormat(format))), format});
    return MakeOptionItems(WithDefault(withDefault, std::move(entries)));
}

QList<OptionItem *> GetColorSpacePrimariesOptions()
{
    return MakeOptionItems({{"Rec. 709", 1}, {"DCI-P3", 11}, {"P3-D65", 12}, {"Rec. 2020", 9}, {"CIE XYZ", 10}});
}

QList<OptionItem *> GetTransferCharacteristicsOptions(bool withGamma26)
{
    // Built in steps so that "Gamma 2.6" lands between 2.4 and PQ: six entries with it, five
    // without.
    Entries entries{{"sRGB", 13}, {"Gamma 2.2", 4}, {"Gamma 2.4", 1}};
    if (withGamma26)
        entries.push_back({"Gamma 2.6", 64});
    entries.push_back({"PQ (ST 2084)", 16});
    entries.push_back({"HLG", 18});
    return MakeOptionItems(std::move(entries));
}

QList<OptionItem *> GetVideoRangeOptions()
{
    return MakeOptionItems({{"Legal (Video)", 1}, {"Full", 2}});
}

QList<OptionItem *> GetPredefinedColorCodePointsOptions()
{
    // Numbers 1 to 7 must match the rows of Presets. "Custom" has the 0 that
    // CharacteristicsToPredefinedColorCodePoints returns when no row fits.
    return MakeOptionItems({{"Rec. 709 / Gamma 2.4", 1},
                            {"DCI-P3 / Gamma 2.6", 2},
                            {"P3-D65 / Gamma 2.6", 3},
                            {"P3-D65 / PQ (ST 2084)", 4},
                            {"Rec. 2020 / Gamma 2.4", 5},
                            {"Rec. 2020 / PQ (ST 2084)", 6},
                            {"Rec. 2020 / HLG", 7},
                            {"Custom", 0}});
}

QList<DetectableOptionItem *> GetDetectableLumaChromaMatrixOptions(uint8_t detected)
{
    return MarkDetected(MakeDetectableOptionItems({{"Rec. 709", 1}, {"Rec. 2020", 9}}), detected);
}

QList<DetectableOptionItem *> GetDetectableVideoRangeOptions(uint8_t detected)
{
    return MarkDetected(MakeDetectableOptionItems({{"Legal", 1}, {"Full", 2}}), detected);
}

Corvanta::VideoColorCharacteristics PredefinedColorCodePointsToCharacteristics(int preset)
{
    Corvanta::VideoColorCharacteristics colour;
    // Set first, because a number without a row leaves the loop with these values untouched.
    colour.primaries = ColorSpacePrimaries::Unspecified;
    colour.transfer = TransferCharacteristic::Unspecified;
    for (const auto &known : Presets) {
        if (known.number == preset) {
            colour.primaries = known.primaries;
            colour.transfer = known.transfer;
        }
    }
    // Derived from the primaries, so it has to follow the loop. Preset 6, for example, looks up
    // the matrix for BT2020.
    colour.matrix = Corvanta::GetLumaChromaMatrixForPrimaries(colour.primaries);
    if (colour.matrix == Corvanta::LumaChromaMatrix::Unspecified)
        colour.matrix = Corvanta::LumaChromaMatrix::BT709;
    colour.range = Corvanta::VideoRange::Legal;
    return colour;
}

int CharacteristicsToPredefinedColorCodePoints(uint8_t primaries, uint8_t transfer)
{
    // Both parts have to match one row: BT2020 with HLG gives 7, but BT2020 with Gamma26 has no
    // row and gives 0.
    for (const auto &known : Presets)
        if (uint8_t(known.primaries) == primaries && uint8_t(known.transfer) == transfer)
            return known.number;
    return 0;
}

QString GetAudioChannelLayoutName(int layout)
{
    // The number is a channel count, so 3 gives "Unknown". AudioChannelLayoutToString holds the
    // same texts in a table of its own; a new layout goes into both to keep them alike.
    switch (layout) {
    case 0:
        return QStringLiteral("None");
    case 1:
        return QStringLiteral("Mono");
    case 2:
        return QStringLiteral("Stereo");
    case 6:
        return QStringLiteral("5.1");
    case 8:
        return QStringLiteral("7.1");
    default:
        return QStringLiteral("Unknown");
    }
}

QString GetAudioSampleRateName(int rate)
{
    // Exact rates in Hz; any other, such as 96000, is "Unknown".
    switch (rate) {
    case 44100:
        return QStringLiteral("44.1 kHz");
    case 48000:
        return QStringLiteral("48 kHz");
    default:
        return QStringLiteral("Unknown");
    }
}

int GetMinBitRate()
{
    // Equals 1 Mbit/s.
    return 1000;
}

int GetMaxBitRate()
{
    // Equals 36 Mbit/s.
    return 36000;
}

} // namespace StreamSettingsOptions
