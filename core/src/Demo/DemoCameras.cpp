/*
 * Plays the demo data's cameras as test patterns. Start finds a camera by name, starts a pattern
 * source on the callback and files it under a new handle, by which Stop later takes it out and
 * ends it. The camera data is read at each call, so a running capture keeps the pattern it began
 * with. The mutex guards the handle counter and the map of captures, not the sources themselves.
 */
#include "Demo/DemoCameras.h"

#include "Corvanta/TestPatternSource.h"
#include "Demo/DemoService.h"

namespace Corvanta::Demo {
namespace {

// Gives JSON null for no match, which keeps an unknown camera apart from one without a pattern. An
// empty name matches nothing, and the first of two equal names wins.
nlohmann::json DemoCamerasFind(const std::string &name)
{
    const auto cameras = DemoService::Instance().Section("cameras");
    if (cameras.is_array())
        for (const auto &camera : cameras)
            if (camera.is_object() && !name.empty() && camera.value("name", std::string()) == name)
                return camera;
    return nullptr;
}

std::vector<std::string> DemoCamerasNamesOfSection(const char *section)
{
    std::vector<std::string> names;
    const auto entries = DemoService::Instance().Section(section);
    if (entries.is_array())
        for (const auto &entry : entries)
            if (entry.is_object() && entry.value("name", std::string()) != "")
                names.push_back(entry.value("name", std::string()));
    return names;
}

} // namespace

DemoCameras &DemoCameras::Instance()
{
    // Never destroyed: a capture thread may still deliver while the program exits.
    static auto *cameras = new DemoCameras;
    return *cameras;
}

std::vector<std::string> DemoCameras::Names() const
{
    return DemoCamerasNamesOfSection("cameras");
}

nlohmann::json DemoCameras::Pattern(const std::string &cameraName) const
{
    const auto camera = DemoCamerasFind(cameraName);
    return camera.is_null() ? nlohmann::json() : camera.value("pattern", nlohmann::json::object());
}

int DemoCameras::Start(const std::string &cameraName, VideoFrameCallback frames)
{
    const auto camera = DemoCamerasFind(cameraName);
    if (camera.is_null() || !frames)
        return 0;
    auto source = std::make_shared<TestPatternSource>(
        TestPatternSettings::FromJson(camera.value("pattern", nlohmann::json::object()).dump()));
    // Starts before the handle exists, so frames can reach the callback before the caller has the
    // handle.
    source->Start(std::move(frames));
    std::lock_guard lock(mutex);
    const int capture = nextCapture++;
    captures[capture] = std::move(source);
    return capture;
}

void DemoCameras::Stop(int capture)
{
    std::shared_ptr<TestPatternSource> stopped;
    {
        std::lock_guard lock(mutex);
        const auto it = captures.find(capture);
        if (it == captures.end())
            return;
        stopped = std::move(it->second);
        captures.erase(it);
    }
    // Outside the lock: stopping waits for a delivery in progress.
    stopped->Stop();
}

} // namespace Corvanta::Demo
