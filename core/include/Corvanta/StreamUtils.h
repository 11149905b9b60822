#pragma once

#include "Corvanta/StreamMediaTypes.h"
#include "Corvanta/StreamType.h"

#include <string>
#include <utility>

namespace Corvanta {

// The participant camera's qualities, as saved under the camera-quality setting.
enum class CameraQualityPreset : int32_t {
    Low = 0,
    Medium = 1,
    High = 2,
};

} // namespace Corvanta

namespace Corvanta::StreamUtils {

// The standard resolution whose height is nearest to the picture's (a portrait picture by its width).
StreamVideoResolution GetNearestResolutionForDimensions(int32_t width, int32_t height);
int32_t GetResolutionHeight(StreamVideoResolution resolution);
// Kilobits per second that carry a stream of that format and height well.
int32_t GetDefaultBitRateForFormat(StreamPixelFormat pixelFormat, int32_t height);
// The same for an 8-bit 4:2:0 stream of that resolution.
int32_t GetDefaultBitRateForResolution(StreamVideoResolution resolution);
// Width and height of a 16:9 picture of that height (the width rounded to an even number).
std::pair<int32_t, int32_t> GetDefaultDimensionsForResolution(int32_t height);
// The stream id under which a dialog's local preview capture of that kind runs for one preview view.
std::string GetStreamIDForVideoView(int viewId, StreamType type);
// The participant camera's quality presets: the preset of a resolution (any other resolution counts
// as Medium), and a preset's resolution and frame rate.
CameraQualityPreset GetCameraQualityPreset(StreamVideoResolution resolution);
void GetCameraPropertiesFromQualityPreset(CameraQualityPreset preset, StreamVideoResolution &resolution,
                                          double &frameRate);
// 8 or 10 bits per sample; 0 for Unknown.
int GetPixelFormatBitDepth(StreamPixelFormat format);

} // namespace Corvanta::StreamUtils
