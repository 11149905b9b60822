#pragma once

#include "Corvanta/VideoRoomDelegate.h"

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Corvanta {
class TestPatternSource;
}

namespace Corvanta::Demo {

// The demo data's cameras, for machines without one: {"cameras": [{"name", "pattern": {…}}]}, the
// pattern as a simulated stream's. A capture sends the camera's test pattern to a frame callback until
// it is stopped.
class DemoCameras {
public:
    static DemoCameras &Instance();

    std::vector<std::string> Names() const;
    // The test pattern of the camera with that name (null for an unknown one), as the demo data writes it.
    nlohmann::json Pattern(const std::string &cameraName) const;
    // {"microphones": [{"name"}]}: microphones without sound, for machines without one.
    // A handle for Stop; 0 for an unknown camera or an empty callback.
    int Start(const std::string &cameraName, VideoFrameCallback frames);
    void Stop(int capture);

private:
    DemoCameras() = default;

    mutable std::mutex mutex;
    int nextCapture = 1;
    std::map<int, std::shared_ptr<TestPatternSource>> captures;
};

} // namespace Corvanta::Demo
