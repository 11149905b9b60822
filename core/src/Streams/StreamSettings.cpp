/*
 * Implements the colour holder and derived values of stream settings, together with stateless
 * conversions between resolutions, dimensions, pixel formats, bit rates, camera presets, sample
 * rates and volumes. The conversions throw nothing of their own for unlisted input but fall back
 * to a default, which is sometimes a usable format and sometimes 0 for unknown. Several of them
 * depend on the numeric values of their enums, so renumbering an enum changes results here.
 */
#include "Corvanta/StreamSettings.h"

#include "Corvanta/AudioUtils.h"
#include "Corvanta/LodestarStreamSettings.h"
#include "Corvanta/StreamIdentifier.h"
#include "Corvanta/StreamMediaParameters.h"
#include "Corvanta/StreamUtils.h"
#include "Corvanta/VideoColorCharacteristics.h"
#include "Corvanta/VideoRoomDelegate.h"

#include <QUuid>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Corvanta {

// Each constructor allocates the colour object, BT.709 unless told otherwise, so the copy
// operations may dereference it without a check.
StreamColorCharacteristics::StreamColorCharacteristics()
    : colour(std::make_unique<VideoColorCharacteristics>(VideoColorCharacteristics::BT709()))
{
}

StreamColorCharacteristics::StreamColorCharacteristics(const VideoColorCharacteristics &given)
    : colour(std::make_unique<VideoColorCharacteristics>(given))
{
}

// Copies the colour itself, not the pointer: two holders never share one object.
StreamColorCharacteristics::StreamColorCharacteristics(const StreamColorCharacteristics &other)
    : StreamColorCharacteristics(*other)
{
}

// Writes into the object already owned, so assignment allocates no new holder.
StreamColorCharacteristics &StreamColorCharacteristics::operator=(const StreamColorCharacteristics &other)
{
    *colour = *other;
    return *this;
}

// Defined here, where VideoColorCharacteristics is complete, as unique_ptr needs for deleting it.
StreamColorCharacteristics::~StreamColorCharacteristics() = default;

// Every call makes a fresh random UUID, so keep the result if the same stream must be named again.
StreamIdentifier StreamSettings::GenerateStreamID(const std::string &ownerId) const
{
    return StreamIdentifier(GetStreamType(), ownerId, QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString());
}

BasicStreamSettings StreamSettings::GetBasicSettings() const
{
    const StreamMediaParameters &media = GetMediaParameters();
    const int32_t height = StreamUtils::GetResolutionHeight(media.resolution);
    // The width is cut to a whole number, so a height of 480 gives 853, while
    // GetDefaultDimensionsForResolution gives 854. A frame rate of 59.94 becomes 60.
    return {height * 16 / 9, height, static_cast<int32_t>(std::lround(media.frameRate))};
}

namespace StreamUtils {

StreamVideoResolution GetNearestResolutionForDimensions(int32_t width, int32_t height)
{
    static constexpr StreamVideoResolution all[] = {StreamVideoResolution::R480, StreamVideoResolution::R720,
                                                    StreamVideoResolution::R1080, StreamVideoResolution::R1440,
                                                    StreamVideoResolution::R2160};
    // The shorter side counts as the lines, so a portrait 1080 by 1920 picture is measured as
    // 1080. If either side is zero or negative, the height is used as given.
    const int32_t lines = std::min(width, height) > 0 && width < height ? width : height;
    StreamVideoResolution nearest = StreamVideoResolution::R1080;
    int32_t distance = -1;
    for (const auto candidate : all) {
        const int32_t candidateDistance = std::abs(GetResolutionHeight(candidate) - lines);
        // Only a strictly smaller distance replaces the choice, so a tie goes to the earlier,
        // lower entry: 600 lines are 120 away from both 480 and 720 and give R480. The negative
        // start value lets the first candidate in.
        if (distance < 0 || candidateDistance < distance) {
            nearest = candidate;
            distance = candidateDistance;
        }
    }
    return nearest;
}

int32_t GetResolutionHeight(StreamVideoResolution resolution)
{
    // The enum's numeric value is the height in lines; a new resolution must keep to that.
    return static_cast<int32_t>(resolution);
}

std::pair<int32_t, int32_t> GetDefaultDimensionsForResolution(int32_t height)
{
    const int32_t width = static_cast<int32_t>(std::lround(height * 16.0 / 9.0));
    // An odd width is raised by one, since 4:2:0 and 4:2:2 formats share chroma between pairs of
    // columns: 480 lines give 853, then 854.
    return {width + width % 2, height};
}

std::string GetStreamIDForVideoView(int viewId, StreamType type)
{
    // Built from fixed parts, so the same view and type give the same id each time, unlike
    // GenerateStreamID.
    return StreamIdentifier(type, "local-preview", "view-" + std::to_string(viewId)).ToString(true);
}

int32_t GetDefaultBitRateForFormat(StreamPixelFormat pixelFormat, int32_t height)
{
    // About 0.1 bit per pixel at 60 frames per second for 8-bit 4:2:0, more for deeper and fuller formats.
    const int64_t pixels = int64_t(height) * height * 16 / 9;
    // A tenth of a bit per pixel and a thousand bits per kilobit make the divisor 10000. For 1080
    // lines that is 2,073,600 pixels and 12441 kbps. The 64-bit type keeps the products from
    // overflowing at usual heights.
    int64_t kbps = pixels * 60 / 10000;
    const int32_t code = static_cast<int32_t>(pixelFormat);
    // Codes 4 to 6 are the 10-bit formats, which carry 10/8 of the data. The chroma factors below
    // follow from the samples per pixel: 1.5 for 4:2:0, 2 for 4:2:2 and 3 for 4:4:4. A 10-bit
    // 4:2:2 picture of 1080 lines goes from 12441 to 15551 and then to 20734 kbps.
    if (code >= 4)
        kbps = kbps * 5 / 4;
    if (code == 2 || code == 5)
        kbps = kbps * 4 / 3;
    if (code == 3 || code == 6)
        kbps *= 2;
    // Small or zero heights still get 1000 kbps.
    return static_cast<int32_t>(std::max<int64_t>(kbps, 1000));
}

int32_t GetDefaultBitRateForResolution(StreamVideoResolution resolution)
{
    return GetDefaultBitRateForFormat(StreamPixelFormat::YUV420P8, GetResolutionHeight(resolution));
}

CameraQualityPreset GetCameraQualityPreset(StreamVideoResolution resolution)
{
    switch (resolution) {
    case StreamVideoResolution::R480:
        return CameraQualityPreset::Low;
    case StreamVideoResolution::R1080:
        return CameraQualityPreset::High;
    // Higher resolutions land here too, so the way back is not exact: R2160 becomes Medium, which
    // GetCameraPropertiesFromQualityPreset turns into R720.
    default:
        return CameraQualityPreset::Medium;
    }
}

// Both output values are overwritten whatever the preset is; the frame rate is 30 for all of them.
void GetCameraPropertiesFromQualityPreset(CameraQualityPreset preset, StreamVideoResolution &resolution,
                                          double &frameRate)
{
    frameRate = 30.0;
    switch (preset) {
    case CameraQualityPreset::Low:
        resolution = StreamVideoResolution::R480;
        break;
    case CameraQualityPreset::High:
        resolution = StreamVideoResolution::R1080;
        break;
    default:
        resolution = StreamVideoResolution::R720;
        break;
    }
}

} // namespace StreamUtils

namespace LodestarUtils {

StreamPixelFormat GetStreamPixelFormat(LodestarPixelFormat format)
{
    // The RGB formats map to 4:4:4 because they hold full colour for each pixel; a subsampled
    // format would lose some of it.
    switch (format) {
    case LodestarPixelFormat::UYVY:
        return StreamPixelFormat::YUV422P8;
    case LodestarPixelFormat::BGRA:
        return StreamPixelFormat::YUV444P8;
    case LodestarPixelFormat::RGB10X2LE:
        return StreamPixelFormat::YUV444P10;
    case LodestarPixelFormat::V210:
    case LodestarPixelFormat::P210:
        return StreamPixelFormat::YUV422P10;
    default:
        return StreamPixelFormat::YUV420P8;
    }
}

int BitDepthForPixelFormat(LodestarPixelFormat format)
{
    switch (format) {
    case LodestarPixelFormat::BGRA:
    case LodestarPixelFormat::UYVY:
        return 8;
    case LodestarPixelFormat::RGB10X2LE:
    case LodestarPixelFormat::V210:
    case LodestarPixelFormat::P210:
        return 10;
    default:
        // Zero means unknown here, although GetStreamPixelFormat maps the same unlisted format to
        // an 8-bit one. Check for it before calculating with the depth.
        return 0;
    }
}

} // namespace LodestarUtils

int StreamUtils::GetPixelFormatBitDepth(StreamPixelFormat format)
{
    switch (format) {
    case StreamPixelFormat::YUV420P8:
    case StreamPixelFormat::YUV422P8:
    case StreamPixelFormat::YUV444P8:
        return 8;
    case StreamPixelFormat::YUV420P10:
    case StreamPixelFormat::YUV422P10:
    case StreamPixelFormat::YUV444P10:
        return 10;
    default:
        return 0;
    }
}

int AudioUtils::GetChannelCountForLayout(StreamAudioChannelLayout layout)
{
    const int code = static_cast<int>(layout);
    // The layout's numeric value is its channel count; zero and negative values count as no
    // channels.
    return code > 0 ? code : 0;
}

StreamAudioSampleRate AudioUtils::GetClosestSupportedSampleRate(int32_t sampleRate)
{
    static constexpr StreamAudioSampleRate all[] = {StreamAudioSampleRate::Rate44100, StreamAudioSampleRate::Rate48000,
                                                    StreamAudioSampleRate::Rate96000};
    StreamAudioSampleRate closest = StreamAudioSampleRate::Rate48000;
    int64_t distance = -1;
    for (const auto candidate : all) {
        // Widened to 64 bits so that an extreme rate cannot overflow the subtraction. Ties keep
        // the lower rate: 72000 is 24000 away from both 48000 and 96000 and gives 48000.
        const int64_t candidateDistance = std::llabs(int64_t(static_cast<int32_t>(candidate)) - sampleRate);
        if (distance < 0 || candidateDistance < distance) {
            closest = candidate;
            distance = candidateDistance;
        }
    }
    return closest;
}

float AudioUtils::CalculateAverageVolume(const std::vector<double> &levels, double floor, double top)
{
    // Also keeps the division below from having a zero or negative range.
    if (levels.empty() || top <= floor)
        return 0.0f;
    double sum = 0.0;
    // Each level is clamped before it is summed, so one far outside the range cannot outweigh the
    // rest. With floor -60 and top 0, the levels -30 and -90 count as 0.5 and 0 and average 0.25.
    for (const double level : levels)
        sum += std::clamp((level - floor) / (top - floor), 0.0, 1.0);
    return static_cast<float>(sum / double(levels.size()));
}

} // namespace Corvanta
