/*
 * Turns the demo data's source records into the lists that source discovery returns and into the
 * test patterns that stand for those sources' pictures. A list entry and its pattern come from the
 * same record: a Lodestar source is found again by its id, an NDI source by its name. Camera
 * patterns start from what DemoCameras knows and are then fitted to the stream's settings. The
 * data is read on each call, so nothing here is cached.
 */
#include "Demo/DemoSources.h"

#include "Corvanta/StreamSourceUtils.h"
#include "Corvanta/StreamUtils.h"
#include "Corvanta/VideoColorCharacteristics.h"
#include "Demo/DemoCameras.h"

#include "Demo/DemoService.h"

#include <algorithm>

namespace Corvanta::Demo {
namespace {

// A section that is missing or no array becomes an empty array, so the loops below need no check
// of their own.
nlohmann::json Entries(const char *section)
{
    const auto entries = DemoService::Instance().Section(section);
    return entries.is_array() ? entries : nlohmann::json::array();
}

// Missing fields describe a 1920×1080 source at 30 frames a second with 48000 Hz audio. The format
// and colour fields are plain numbers cast to their enums, so the data has to use the enums' own
// values.
LodestarSourceInfo LodestarSourceOf(const nlohmann::json &entry)
{
    LodestarSourceInfo source;
    source.id = entry.value("id", std::string());
    source.name = entry.value("name", std::string());
    source.width = entry.value("width", 1920u);
    source.height = entry.value("height", 1080u);
    source.frameRate = entry.value("frameRate", 30.0);
    source.pixelFormat = static_cast<LodestarPixelFormat>(entry.value("pixelFormat", 0));
    auto &colors = source.colorCharacteristics;
    colors.primaries = static_cast<ColorSpacePrimaries>(entry.value("primaries", 1));
    colors.transfer = static_cast<TransferCharacteristic>(entry.value("transfer", 1));
    colors.matrix = static_cast<LumaChromaMatrix>(entry.value("matrix", 1));
    colors.range = static_cast<VideoRange>(entry.value("range", 1));
    source.audioSampleRate = entry.value("audioSampleRate", 48000);
    source.audioChannelLayout = entry.value("audioChannelLayout", 2);
    source.applicationKind = entry.value("applicationKind", 0);
    // The metadata repeats the source's fields and is filled after them, so that both descriptions
    // agree.
    auto &metadata = source.metadata;
    metadata.contentId = entry.value("contentId", 1u);
    // A width or height of 0 describes a source without a picture.
    metadata.hasVideo = source.width > 0 && source.height > 0;
    metadata.width = static_cast<int32_t>(source.width);
    metadata.height = static_cast<int32_t>(source.height);
    metadata.frameRate = source.frameRate;
    metadata.pixelFormat = source.pixelFormat;
    metadata.colorCharacteristics = colors;
    metadata.hasAudio = source.audioChannelLayout > 0;
    metadata.audioSampleRate = source.audioSampleRate;
    // A negative layout is raised to 0 for the enum: -1 gives hasAudio false and layout 0, while
    // the source itself keeps -1.
    metadata.audioChannelLayout = static_cast<StreamAudioChannelLayout>(std::max(source.audioChannelLayout, 0));
    return source;
}

} // namespace

// Discovery passes through Answer under its operation's name before it reads the data; the pattern
// lookups below do not.
std::vector<LodestarSourceInfo> LodestarSources()
{
    DemoService::Instance().Answer("OutgoingStreamManager.LodestarSourceDiscovery");
    std::vector<LodestarSourceInfo> sources;
    for (const auto &entry : Entries("lodestarSources"))
        sources.push_back(LodestarSourceOf(entry));
    return sources;
}

std::vector<NDISource> NDISources()
{
    DemoService::Instance().Answer("OutgoingStreamManager.NDISourceDiscovery");
    std::vector<NDISource> sources;
    // The third field, the name, is the key NDISourcePattern searches by.
    for (const auto &entry : Entries("ndiSources"))
        sources.push_back({entry.value("machine", std::string()), entry.value("label", std::string()),
                           entry.value("name", std::string())});
    return sources;
}

// Uses the same size and rate defaults as LodestarSourceOf. Change them in both places, or the
// picture will differ from what the list announces. Where ids repeat, the first entry wins.
nlohmann::json LodestarSourcePattern(const std::string &id)
{
    for (const auto &entry : Entries("lodestarSources"))
        if (entry.value("id", std::string()) == id)
            return {{"width", entry.value("width", 1920)},
                    {"height", entry.value("height", 1080)},
                    {"frameRate", entry.value("frameRate", 30.0)}};
    return nullptr;
}

// A known source without a "pattern" gives an empty object, which callers can tell from the null
// of an unknown source.
nlohmann::json NDISourcePattern(const std::string &name)
{
    for (const auto &entry : Entries("ndiSources"))
        if (entry.value("name", std::string()) == name)
            return entry.value("pattern", nlohmann::json::object());
    return nullptr;
}

nlohmann::json DeviceStreamPattern(const DeviceStreamParameters &parameters)
{
    const auto camera = StreamSourceUtils::GetVideoCaptureDeviceWithIndex(parameters.videoDevice);
    if (!camera)
        return nullptr;
    auto pattern = DemoCameras::Instance().Pattern(camera->GetName());
    if (pattern.is_null())
        return nullptr;
    // The resolution is a number of lines. At 0 or below the camera's own size stays; otherwise
    // width and height are replaced together, so the two always fit each other.
    const int32_t height = static_cast<int32_t>(parameters.media.resolution);
    if (height > 0) {
        const auto [width, lines] = StreamUtils::GetDefaultDimensionsForResolution(height);
        pattern["width"] = width;
        pattern["height"] = lines;
    }
    // A rate of 0 keeps the one in the camera's pattern.
    if (parameters.media.frameRate > 0)
        pattern["frameRate"] = parameters.media.frameRate;
    return pattern;
}

nlohmann::json LocalCameraPattern()
{
    const auto camera = DemoService::Instance().Section("localCamera");
    // The check also guards the next line: reading a missing key from a const JSON object with []
    // is undefined behaviour.
    if (camera.is_object() && camera.value("pattern", nlohmann::json()).is_object())
        return camera["pattern"];
    return {{"width", 640}, {"height", 360}, {"frameRate", 15}};
}

} // namespace Corvanta::Demo
