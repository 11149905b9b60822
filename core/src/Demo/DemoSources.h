#pragma once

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

} // namespace Corvanta::Demo
