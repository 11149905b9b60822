#pragma once

#include "Corvanta/DeviceSettingsEntity.h"

#include <cstdint>

// The screen-share dialog's saved choices: the store keeps one (the empty path); a file path reads and
// writes that file instead.
namespace Corvanta::Configuration {

struct ScreenshareSettingsEntity {
    int32_t resolution = 1080;
    double frameRate = 60.0;
    bool enableThreadloom = true;
    int32_t audioSourceIndex = -1;
    int32_t audioChannelLayout = -1;
    // kbit/s
    int32_t bitRate = 0;
};

template<>
std::optional<ScreenshareSettingsEntity> ReadFromDisk<ScreenshareSettingsEntity>(const std::string &path);
bool WriteToDisk(const ScreenshareSettingsEntity &entity, const std::string &path);

} // namespace Corvanta::Configuration
