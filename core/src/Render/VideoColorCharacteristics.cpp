/*
 * Turns colour descriptions into readable text and supplies the standard BT.709 video preset. Each
 * property has its own switch from enum value to name, and the short and full descriptions are
 * joined from those names. The methods change nothing in the object, and an unnamed value still
 * yields text.
 */
#include "Corvanta/VideoColorCharacteristics.h"

#include <cstdio>

namespace Corvanta {

// Ordinary HD video: legal range, the BT.709 matrix and no HDR metadata.
VideoColorCharacteristics VideoColorCharacteristics::BT709()
{
    return {ColorSpacePrimaries::BT709, TransferCharacteristic::BT709, LumaChromaMatrix::BT709,
            VideoRange::Legal, std::nullopt};
}

std::string VideoColorCharacteristics::GetColorSpacePrimariesString() const
{
    switch (primaries) {
    case ColorSpacePrimaries::BT709: return "BT.709";
    case ColorSpacePrimaries::Unspecified: return "Unspecified";
    case ColorSpacePrimaries::BT470M: return "BT.470 M";
    case ColorSpacePrimaries::BT470BG: return "BT.470 BG";
    case ColorSpacePrimaries::SMPTE170M: return "SMPTE 170M";
    case ColorSpacePrimaries::SMPTE240M: return "SMPTE 240M";
    case ColorSpacePrimaries::Film: return "Film";
    case ColorSpacePrimaries::BT2020: return "BT.2020";
    case ColorSpacePrimaries::SMPTE428: return "SMPTE ST 428-1";
    case ColorSpacePrimaries::SMPTE431: return "DCI-P3";
    case ColorSpacePrimaries::SMPTE432: return "Display P3";
    case ColorSpacePrimaries::EBU3213: return "EBU 3213-E";
    }
    // Reached only by a value outside the named ones, such as a number cast from stream data. Its
    // number is printed so that it can still be identified. The switch has no default, which lets
    // the compiler warn when a new enumerator lacks a name.
    return "Primaries " + std::to_string(static_cast<int>(primaries));
}

std::string VideoColorCharacteristics::GetTransferCharacteristicString() const
{
    switch (transfer) {
    case TransferCharacteristic::BT709: return "BT.709";
    case TransferCharacteristic::Unspecified: return "Unspecified";
    case TransferCharacteristic::Gamma22: return "Gamma 2.2";
    case TransferCharacteristic::Gamma28: return "Gamma 2.8";
    case TransferCharacteristic::SMPTE170M: return "SMPTE 170M";
    case TransferCharacteristic::SMPTE240M: return "SMPTE 240M";
    case TransferCharacteristic::Linear: return "Linear";
    case TransferCharacteristic::Log100: return "Log 100:1";
    case TransferCharacteristic::Log316: return "Log 316:1";
    case TransferCharacteristic::IEC61966_2_4: return "IEC 61966-2-4";
    case TransferCharacteristic::BT1361: return "BT.1361";
    case TransferCharacteristic::SRGB: return "sRGB";
    case TransferCharacteristic::BT2020_10: return "BT.2020 10-bit";
    case TransferCharacteristic::BT2020_12: return "BT.2020 12-bit";
    case TransferCharacteristic::PQ: return "PQ";
    case TransferCharacteristic::SMPTE428: return "SMPTE ST 428-1";
    case TransferCharacteristic::HLG: return "HLG";
    case TransferCharacteristic::Gamma26: return "Gamma 2.6";
    }
    // As with primaries, an unnamed value is shown by number: 99 would read "Transfer 99".
    return "Transfer " + std::to_string(static_cast<int>(transfer));
}

std::string VideoColorCharacteristics::GetLumaChromaMatrixString() const
{
    switch (matrix) {
    // Identity means the channels are carried without a luma-chroma conversion, hence the label
    // RGB.
    case LumaChromaMatrix::Identity: return "RGB";
    case LumaChromaMatrix::BT709: return "BT.709";
    case LumaChromaMatrix::Unspecified: return "Unspecified";
    case LumaChromaMatrix::FCC: return "FCC";
    case LumaChromaMatrix::BT470BG: return "BT.601 (BT.470 BG)";
    case LumaChromaMatrix::SMPTE170M: return "BT.601 (SMPTE 170M)";
    case LumaChromaMatrix::SMPTE240M: return "SMPTE 240M";
    case LumaChromaMatrix::YCgCo: return "YCgCo";
    case LumaChromaMatrix::BT2020NCL: return "BT.2020 NCL";
    case LumaChromaMatrix::BT2020CL: return "BT.2020 CL";
    }
    return "Matrix " + std::to_string(static_cast<int>(matrix));
}

std::string VideoColorCharacteristics::GetVideoRangeString() const
{
    switch (range) {
    case VideoRange::Unspecified: return "Unspecified";
    case VideoRange::Legal: return "Legal (Video)";
    case VideoRange::Full: return "Full";
    }
    return "Range " + std::to_string(static_cast<int>(range));
}

std::string VideoColorCharacteristics::GetShortDescription() const
{
    return GetColorSpacePrimariesString() + " " + GetTransferCharacteristicString();
}

// Lists all four properties, and HDR metadata only when it is present. The BT709 preset gives
// "primaries BT.709, transfer BT.709, matrix BT.709, range Legal (Video)".
std::string VideoColorCharacteristics::GetDescription() const
{
    std::string text = "primaries " + GetColorSpacePrimariesString() + ", transfer "
        + GetTransferCharacteristicString() + ", matrix " + GetLumaChromaMatrixString() + ", range "
        + GetVideoRangeString();
    if (hdrMetadata) {
        char buffer[160];
        // Minimum luminance gets four decimals because it is usually a small fraction of a nit:
        // 0.005 to 1000 prints as "0.0050-1000 nits". Overlong output is cut at the buffer's end,
        // not written past it.
        std::snprintf(buffer, sizeof buffer, ", HDR10 %.4f-%.0f nits, MaxCLL %.0f, MaxFALL %.0f",
                      hdrMetadata->minLuminance, hdrMetadata->maxLuminance,
                      hdrMetadata->maxContentLightLevel, hdrMetadata->maxFrameAverageLightLevel);
        text += buffer;
    }
    return text;
}

} // namespace Corvanta
