#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The saved settings of the capture-card dialog: the store keeps the last-used ones (the empty path),
// and any number can be written to and read from files.
namespace Corvanta::Configuration {

struct DeckLinkSettingsEntity {
    int32_t deviceId = -1;
    int connectionType = 0;
    int displayMode = -1;
    int pixelFormat = 0;
    int audioChannelLayout = 0;
    uint8_t colorSpacePrimaries = 2;
    uint8_t lumaChromaMatrix = 2;
    uint8_t videoRange = 0;
    uint8_t transferCharacteristic = 2;
    bool allowApproximateGamma = true;
    bool threadloomScaling = true;
    // kbit/s
    int bitRate = 0;
};

// Empty when nothing readable is there.
std::optional<DeckLinkSettingsEntity> ReadDeckLinkSettingsFromDisk(const std::string &path);
bool WriteToDisk(const DeckLinkSettingsEntity &entity, const std::string &path);

} // namespace Corvanta::Configuration
