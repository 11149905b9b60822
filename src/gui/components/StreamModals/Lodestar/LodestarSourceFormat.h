#pragma once

#include <Corvanta/VideoColorTypes.h>

#include <QList>

class OptionItem;
namespace Corvanta {
struct VideoColorCharacteristics;
}

// What the editing-application dialog derives from the format its source reports of itself: the
// choices that fit it and the values a choice that follows the source takes.
namespace LodestarSourceFormat {

// The colour presets a source of that transfer can carry, then "Custom" (0); an unspecified transfer
// offers every preset of PQ and HLG.
QList<OptionItem *> PresetOptions(Corvanta::TransferCharacteristic transfer);
// "Default for source" (-1) and "None" (0), then what the source's channels allow: "Mono" for one
// channel, else "Stereo", "5.1" and "7.1" as far as they go. Before any report (-1) all of them.
QList<OptionItem *> AudioChannelLayoutOptions(int sourceLayout);
// The listed resolution nearest to the height, the earlier one on a tie; 720 for an empty list.
int NearestResolution(const QList<OptionItem *> &resolutions, int height);
// 10-bit 4:2:0 (4) for the wide-gamut primaries (BT.2020, XYZ, DCI-P3, P3-D65), else 8-bit 4:2:0 (1).
int PixelFormatFor(const Corvanta::VideoColorCharacteristics &colour);
// The source's colour with what it leaves unspecified filled in: BT.709 primaries and transfer, the
// primaries' own matrix and the legal range.
Corvanta::VideoColorCharacteristics DefaultColorOf(const Corvanta::VideoColorCharacteristics &colour);

} // namespace LodestarSourceFormat
