#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <string>

// The saved settings of the NDI stream dialog: the store keeps one entity (the empty path), and any
// number can be written to and read from "*.cvc-ndi" files.
namespace Corvanta::Configuration {

struct NDISettingsEntity {
    QString sourceName;
    int bandwidth = 1;
    int resolution = 1080;
    double frameRate = 0;
    int pixelFormat = 1;
    uint8_t videoRange = 1;
    bool threadloomScaling = true;
    int audioChannelLayout = 2;
    // kbit/s
    int bitRate = 0;
};

// Empty when nothing readable is there.
template<typename Entity>
std::optional<Entity> ReadFromDisk(const std::string &path);
template<>
std::optional<NDISettingsEntity> ReadFromDisk<NDISettingsEntity>(const std::string &path);

bool WriteToDisk(const NDISettingsEntity &entity, const std::string &path);

} // namespace Corvanta::Configuration
