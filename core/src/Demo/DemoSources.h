#pragma once

#include "Corvanta/DeviceStreamSettings.h"
#include "Corvanta/LodestarStreamSettings.h"
#include "Corvanta/NDIStreamSettings.h"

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

} // namespace Corvanta::Demo
