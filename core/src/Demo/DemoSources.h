#pragma once

#include "Corvanta/DeviceStreamSettings.h"
#include "Corvanta/LodestarStreamSettings.h"
#include "Corvanta/NDIStreamSettings.h"
#include "Streams/SourcePatterns.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace Corvanta::Demo {

// The editing-application outputs and NDI sources of the demo data ("lodestarSources", "ndiSources").
std::vector<LodestarSourceInfo> LodestarSources();
std::vector<NDISource> NDISources();
// The test pattern a source delivers (TestPatternSettings::FromJson); null for an unknown source.
nlohmann::json LodestarSourcePattern(const std::string &id);
nlohmann::json NDISourcePattern(const std::string &name);
// The pattern a device stream's camera delivers at the stream's resolution and frame rate; null when
// the stream has no camera the demo can capture.
nlohmann::json DeviceStreamPattern(const DeviceStreamParameters &parameters);
// The picture the client's own camera sends where the machine has none, as the demo data describes it
// ({"localCamera": {"pattern"}}; 640×360 at 15 pictures a second without it).
nlohmann::json LocalCameraPattern();

// The patterns above, as the streams ask for them.
class DemoSourcePatterns final : public SourcePatterns {
public:
    nlohmann::json NDISource(const std::string &name) const override { return NDISourcePattern(name); }
    nlohmann::json LodestarSource(const std::string &id) const override { return LodestarSourcePattern(id); }
    nlohmann::json DeviceStream(const DeviceStreamParameters &parameters) const override
    {
        return DeviceStreamPattern(parameters);
    }
    nlohmann::json LocalCamera() const override { return LocalCameraPattern(); }
};

} // namespace Corvanta::Demo
