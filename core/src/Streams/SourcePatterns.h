#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace Corvanta {

struct DeviceStreamParameters;

// The test pictures of the sources that the back end simulates where this machine has none (network
// sources, editing-application outputs, cameras), each as TestPatternSettings::FromJson reads it;
// null for a source the back end does not know.
class SourcePatterns {
public:
    virtual ~SourcePatterns() = default;
    virtual nlohmann::json NDISource(const std::string &name) const = 0;
    virtual nlohmann::json LodestarSource(const std::string &id) const = 0;
    // A device stream's camera at the stream's resolution and frame rate.
    virtual nlohmann::json DeviceStream(const DeviceStreamParameters &parameters) const = 0;
    // The client's own camera, which always has a picture.
    virtual nlohmann::json LocalCamera() const = 0;
};

// The process's patterns, defined where the back end is installed.
const SourcePatterns &GetSourcePatterns();

} // namespace Corvanta
