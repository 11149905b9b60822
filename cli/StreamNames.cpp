/*
 * Turns numeric codes and values into the text of the console's stream descriptions. The functions
 * keep no state, and a code without a name yields "Unknown" or "Other" instead of an error.
 */
#include "StreamNames.h"

#include <iomanip>
#include <sstream>

std::string ChannelLayoutName(int32_t channelLayout)
{
    // The named codes above zero equal the number of channels, so 6 is "5.1". The -1 of an unset
    // layout ends in the default case.
    switch (channelLayout) {
    case 0:
        return "None";
    case 1:
        return "Mono";
    case 2:
        return "Stereo";
    case 6:
        return "5.1";
    case 8:
        return "7.1";
    default:
        return "Unknown";
    }
}

std::string PixelFormatName(int32_t pixelFormat)
{
    // Codes 1 to 3 are 8-bit and 4 to 6 repeat the same subsamplings in 10-bit; PixelFormatCode in
    // main.cpp counts the same way and has to stay in step.
    switch (pixelFormat) {
    case 1:
        return "8-bit 4:2:0";
    case 2:
        return "8-bit 4:2:2";
    case 3:
        return "8-bit 4:4:4";
    case 4:
        return "10-bit 4:2:0";
    case 5:
        return "10-bit 4:2:2";
    case 6:
        return "10-bit 4:4:4";
    default:
        return "Unknown";
    }
}

std::string ResolutionName(int32_t resolution)
{
    switch (resolution) {
    case 480:
    case 720:
    case 1080:
    case 1440:
    case 2160:
        return std::to_string(resolution) + "p";
    default:
        return "Other";
    }
}

std::string LodestarPixelFormatName(Corvanta::LodestarPixelFormat pixelFormat)
{
    switch (pixelFormat) {
    case Corvanta::LodestarPixelFormat::BGRA:
        return "BGRA";
    case Corvanta::LodestarPixelFormat::UYVY:
        return "UYVY";
    case Corvanta::LodestarPixelFormat::RGB10X2LE:
        return "RGB10X2LE";
    case Corvanta::LodestarPixelFormat::V210:
        return "V210";
    case Corvanta::LodestarPixelFormat::P210:
        return "P210";
    default:
        return "Unknown";
    }
}

std::string DescriptionLine(const std::string &label, const std::string &value)
{
    std::ostringstream line;
    // The width applies to the label alone: "Frame rate:" has 11 characters and gets 15 spaces. A
    // label over 26 is not cut.
    line << '\t' << std::left << std::setw(26) << label << value;
    return line.str();
}

std::string FrameRateText(double frameRate)
{
    std::ostringstream text;
    text << frameRate;
    return text.str();
}
