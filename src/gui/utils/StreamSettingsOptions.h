#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include <cstdint>
#include <vector>

class DetectableOptionItem;
class OptionItem;
namespace Corvanta {
struct VideoColorCharacteristics;
}

// The option lists that every stream dialog's combo boxes show, the colour presets and the bit-rate
// limits. Each builder returns new items; the caller owns them.
namespace StreamSettingsOptions {

using Entries = std::vector<QPair<QString, int>>;

// One new, enabled item per (name, value) pair, in order.
QList<OptionItem *> MakeOptionItems(Entries entries);
// The same, none marked as detected.
QList<DetectableOptionItem *> MakeDetectableOptionItems(Entries entries);

// "Default for source" (0) leads only where withDefault asks for it.
QList<OptionItem *> GetResolutionOptions(bool withDefault);
QList<OptionItem *> GetFrameRateOptions(bool withDefault);
QList<OptionItem *> GetPixelFormatOptions(bool withDefault);
QList<OptionItem *> GetColorSpacePrimariesOptions();
// "Gamma 2.6" (64, outside H.273) only where the source can carry it.
QList<OptionItem *> GetTransferCharacteristicsOptions(bool withGamma26);
QList<OptionItem *> GetVideoRangeOptions();
// Presets 1-7, then "Custom" (0).
QList<OptionItem *> GetPredefinedColorCodePointsOptions();
// The entry equal to the detected value is marked; nothing is marked when none is.
QList<DetectableOptionItem *> GetDetectableLumaChromaMatrixOptions(uint8_t detected);
QList<DetectableOptionItem *> GetDetectableVideoRangeOptions(uint8_t detected);

// A preset's colour: primaries and transfer of the preset (unspecified for 0 and unknown presets),
// the matrix that belongs to the primaries (BT.709 where that is unspecified), legal range.
Corvanta::VideoColorCharacteristics PredefinedColorCodePointsToCharacteristics(int preset);
// The preset of a primaries and transfer pair; 0 (custom) for any pair that is no preset.
int CharacteristicsToPredefinedColorCodePoints(uint8_t primaries, uint8_t transfer);

QString GetAudioChannelLayoutName(int layout);
QString GetAudioSampleRateName(int rate);

// Maximum video bit rate in kbit/s.
int GetMinBitRate();
int GetMaxBitRate();

} // namespace StreamSettingsOptions
