#pragma once

#include "Corvanta/DeviceSettingsEntity.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <string>

namespace Corvanta::Configuration {

// The saved settings of the editing-application stream dialog: the store keeps the last started one
// (the empty path), and any number can be written to and read from "*.cvc-lodestar" files.
struct LodestarSettingsEntity {
    QString sourceId;
    int resolution = 0;
    double frameRate = 0;
    int pixelFormat = 0;
    uint8_t colorSpacePrimaries = 2;
    uint8_t transferCharacteristic = 2;
    uint8_t lumaChromaMatrix = 2;
    uint8_t videoRange = 0;
    bool allowApproximateGamma = true;
    bool threadloomScaling = true;
    int audioChannelLayout = -1;
    bool frameSync = false;
    // kbit/s
    int bitRate = 0;
};

template<>
std::optional<LodestarSettingsEntity> ReadFromDisk<LodestarSettingsEntity>(const std::string &path);
bool WriteToDisk(const LodestarSettingsEntity &entity, const std::string &path);

} // namespace Corvanta::Configuration
