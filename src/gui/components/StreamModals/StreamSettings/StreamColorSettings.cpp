/*
 * Backs the colour choices of a stream: primaries, transfer, range, and presets that set several
 * values at once. The colour lives either in this item or in the attached preview, depending on
 * the store, and is read and written through GetColorCharacteristics and SetColorCharacteristics.
 * A setter for a single value checks it, copies the whole colour, changes its part and writes the
 * colour back. ColorCharacteristicsSelectedChanged announces the result, relayed from the preview
 * when the colour lives there.
 */
#include "StreamColorSettings.h"

#include "components/StreamModals/SourcePreview/SourcePreview.h"
#include "utils/OptionItem.h"
#include "utils/StreamSettingsOptions.h"

#include <Corvanta/Logger.h>

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace {

bool IsOneOf(int value, std::initializer_list<int> valid)
{
    return std::find(valid.begin(), valid.end(), value) != valid.end();
}

// Accepts 1, 2, 4 to 12 and 22, so 0, 3 and 13 are refused.
bool IsColorSpacePrimaries(int value)
{
    return value == 1 || value == 2 || (value >= 4 && value <= 12) || value == 22;
}

// The gap at 3 is the same as for the primaries, but 13 to 18 pass here, and 64 instead of 22.
bool IsTransferCharacteristic(int value)
{
    return value == 1 || value == 2 || (value >= 4 && value <= 18) || value == 64;
}

} // namespace

StreamColorSettings::StreamColorSettings(QQuickItem *parent, ColorStore colorStore, const char *category)
    : QQuickItem(parent), logCategory(category), store(colorStore)
{
    colorSpacePrimariesList = StreamSettingsOptions::GetColorSpacePrimariesOptions();
    transferCharacteristicsList = StreamSettingsOptions::GetTransferCharacteristicsOptions(true);
    videoRangeList = StreamSettingsOptions::GetVideoRangeOptions();
}

StreamColorSettings::~StreamColorSettings() = default;

void StreamColorSettings::RejectChoice(const char *what, int value) const
{
    // Without a category the refusal is silent; the setters leave the colour unchanged either way.
    if (logCategory)
        LOG(Corvanta::Logger::Warning, logCategory, "Tried to set %s to nonexistent value: %i", what, value);
}

// Where the colour lives.

void StreamColorSettings::SetColorPreview(SourcePreview *preview)
{
    // The earlier preview has to be let go first, or its colour changes would still be announced
    // here. A null preview only detaches.
    disconnect(previewConnection);
    colorPreview = preview;
    if (colorPreview)
        previewConnection = connect(colorPreview, &SourcePreview::TaggedColorCharacteristicsChanged, this,
                                    &StreamColorSettings::ColorCharacteristicsSelectedChanged);
}

Corvanta::VideoColorCharacteristics StreamColorSettings::GetColorCharacteristics() const
{
    if (store == ColorStore::Here)
        return heldColor;
    // With no preview attached, callers read BT.709.
    return colorPreview ? colorPreview->GetTaggedColorCharacteristics() : Corvanta::VideoColorCharacteristics::BT709();
}

void StreamColorSettings::StoreColorCharacteristics(const Corvanta::VideoColorCharacteristics &colour)
{
    if (store == ColorStore::Here)
        heldColor = colour;
    else if (colorPreview)
        colorPreview->SetTaggedColorCharacteristics(colour);
}

bool StreamColorSettings::SetColorCharacteristics(const Corvanta::VideoColorCharacteristics &colour)
{
    // An equal colour is neither stored nor announced; the false result lets the preset methods
    // decide on a signal of their own.
    if (colour == GetColorCharacteristics())
        return false;
    StoreColorCharacteristics(colour);
    // A preview announces its own tagged colour.
    if (store == ColorStore::Here || !colorPreview)
        emit ColorCharacteristicsSelectedChanged();
    return true;
}

// Presets.

bool StreamColorSettings::HoldColorPreset(int preset)
{
    if (preset == predefinedColorCodePointsSelected)
        return false;
    // Asked while the earlier preset is still the selected one.
    auto colour = ColorBeforePreset();
    // Stored before the colour is set, so a listener to the colour's signal already reads the new
    // preset.
    predefinedColorCodePointsSelected = preset;
    // Preset 0 brings no values of its own. The others replace primaries, transfer and matrix, and
    // leave the range as ColorBeforePreset gave it.
    if (preset != 0) {
        const auto chosen = StreamSettingsOptions::PredefinedColorCodePointsToCharacteristics(preset);
        colour.primaries = chosen.primaries;
        colour.transfer = chosen.transfer;
        colour.matrix = chosen.matrix;
    }
    // The call stands first in the condition because it has to run in either case. The extra
    // signal covers a preset that changed while the colour did not, and goes out only if
    // announcePresetAlone is set.
    if (!SetColorCharacteristics(colour) && announcePresetAlone)
        emit ColorCharacteristicsSelectedChanged();
    return true;
}

void StreamColorSettings::SetColorNamedByPreset(const Corvanta::VideoColorCharacteristics &colour)
{
    // Primaries and transfer alone name the preset, so colours that differ only in matrix or range
    // get the same one.
    const int preset = StreamSettingsOptions::CharacteristicsToPredefinedColorCodePoints(
        static_cast<uint8_t>(colour.primaries), static_cast<uint8_t>(colour.transfer));
    const bool presetChanged = preset != predefinedColorCodePointsSelected;
    predefinedColorCodePointsSelected = preset;
    if (!SetColorCharacteristics(colour) && presetChanged && announcePresetAlone)
        emit ColorCharacteristicsSelectedChanged();
}

void StreamColorSettings::SetPredefinedColorCodePointsSelected(int preset)
{
    // Presets run from 0 to 7; a refused one leaves the selection as it was.
    if (preset < 0 || preset > 7) {
        RejectChoice("color code points", preset);
        return;
    }
    HoldColorPreset(preset);
}

// The colour's own values.

int StreamColorSettings::GetColorSpacePrimariesSelected() const
{
    return static_cast<int>(GetColorCharacteristics().primaries);
}

void StreamColorSettings::SetColorSpacePrimariesSelected(int primaries)
{
    if (!IsColorSpacePrimaries(primaries)) {
        RejectChoice("color space primaries", primaries);
        return;
    }
    // A copy of the whole colour, so transfer, matrix and range go back unchanged.
    auto colour = GetColorCharacteristics();
    colour.primaries = static_cast<Corvanta::ColorSpacePrimaries>(primaries);
    SetColorCharacteristics(colour);
}

int StreamColorSettings::GetTransferCharacteristicSelected() const
{
    return static_cast<int>(GetColorCharacteristics().transfer);
}

void StreamColorSettings::SetTransferCharacteristicSelected(int transfer)
{
    if (!IsTransferCharacteristic(transfer)) {
        RejectChoice("transfer function", transfer);
        return;
    }
    auto colour = GetColorCharacteristics();
    colour.transfer = static_cast<Corvanta::TransferCharacteristic>(transfer);
    SetColorCharacteristics(colour);
}

int StreamColorSettings::GetVideoRangeSelected() const
{
    return static_cast<int>(GetColorCharacteristics().range);
}

void StreamColorSettings::SetVideoRangeSelected(int range)
{
    if (!IsOneOf(range, {0, 1, 2})) {
        RejectChoice("video range", range);
        return;
    }
    // Tested after the value itself, so a range outside 0 to 2 is reported even when the range
    // cannot be chosen, while a valid one is then ignored without a report.
    if (!IsVideoRangeChoosable())
        return;
    auto colour = GetColorCharacteristics();
    colour.range = static_cast<Corvanta::VideoRange>(range);
    SetColorCharacteristics(colour);
}

// The switches of the conversion.

void StreamColorSettings::SetAllowApproximateGamma(bool allow)
{
    // std::exchange stores the new value and returns the old one, so the signal goes out only on a
    // real change and a listener already reads the new value.
    if (std::exchange(allowApproximateGamma, allow) != allow)
        emit AllowApproximateGammaChanged();
}

void StreamColorSettings::SetEnableThreadloomScaling(bool enable)
{
    if (std::exchange(enableThreadloomScaling, enable) != enable)
        emit EnableThreadloomScalingChanged();
}
