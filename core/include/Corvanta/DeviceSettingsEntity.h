#pragma once

#include <cstdint>
#include <optional>
#include <QString>
#include <string>

// The saved settings of the device stream dialogs: one entity of each kind is kept by the
// configuration store (the empty path), and any number can be written to and read from files.
namespace Corvanta::Configuration {

struct DeviceSettingsEntity {
    QString videoSourceName;
    QString audioSourceName;
    int resolution = 0;
    double frameRate = 0;
    // kbit/s
    int bitRate = 0;
};

struct ElgatoSettingsEntity {
    QString videoSourceName;
    QString audioSourceName;
    int resolution = 0;
    double frameRate = 0;
    int bitRate = 0;
    uint8_t colorSpacePrimaries = 2;
    uint8_t transferCharacteristic = 2;
    uint8_t videoRange = 0;
};

// Empty when nothing readable is there.
template<typename Entity>
std::optional<Entity> ReadFromDisk(const std::string &path);
template<>
std::optional<DeviceSettingsEntity> ReadFromDisk<DeviceSettingsEntity>(const std::string &path);
template<>
std::optional<ElgatoSettingsEntity> ReadFromDisk<ElgatoSettingsEntity>(const std::string &path);

bool WriteToDisk(const DeviceSettingsEntity &entity, const std::string &path);
bool WriteToDisk(const ElgatoSettingsEntity &entity, const std::string &path);

} // namespace Corvanta::Configuration
