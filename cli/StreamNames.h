#pragma once

#include <Corvanta/LodestarStreamSettings.h>

#include <cstdint>
#include <string>

// The texts the console prints for stream and source codes.
std::string ChannelLayoutName(int32_t channelLayout);
std::string PixelFormatName(int32_t pixelFormat);
std::string ResolutionName(int32_t resolution);
std::string LodestarPixelFormatName(Corvanta::LodestarPixelFormat pixelFormat);

// One line of a stream or source description: a tab, the label padded to 26 characters, the value.
std::string DescriptionLine(const std::string &label, const std::string &value);
// A frame rate as the console prints it: up to six significant digits, no trailing zeros.
std::string FrameRateText(double frameRate);
