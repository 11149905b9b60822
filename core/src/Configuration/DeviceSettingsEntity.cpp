/*
 * Stores two kinds of device settings, which share five fields, as JSON objects under separate
 * store keys. Writing builds the shared part first and then adds what the second kind has beyond
 * it; reading mirrors this by filling the shared part through a template and then the extra bytes.
 * An empty path leads to the store, where the key picks the entry; with a file path the key plays
 * no part.
 */
#include "Corvanta/DeviceSettingsEntity.h"

#include "Configuration/SettingsEntityStore.h"

namespace Corvanta::Configuration {
namespace {

// The store's own entity of each kind lives under these keys, as the JSON text a file would hold.
constexpr const char *DeviceSettingsEntityDeviceKey = "SavedStreamSettings.Device";
constexpr const char *DeviceSettingsEntityElgatoKey = "SavedStreamSettings.Elgato";

// Takes plain values rather than an entity, so both WriteToDisk overloads can use it. The key
// names must match those in ReadDeviceSettingsCommonFields; one that differs would load as an
// empty string or 0.
QJsonObject DeviceSettingsCommonFields(const QString &video, const QString &audio, int resolution, double frameRate, int bitRate)
{
    return QJsonObject{{"videoSourceName", video},
                       {"audioSourceName", audio},
                       {"resolution", resolution},
                       {"frameRate", frameRate},
                       {"bitRate", bitRate}};
}

// Sets just the five shared members. Others keep what the entity's construction gave them, so the
// Elgato reader has to fill its own afterwards.
template<typename Entity>
Entity ReadDeviceSettingsCommonFields(const QJsonObject &object)
{
    Entity entity;
    entity.videoSourceName = object.value("videoSourceName").toString();
    entity.audioSourceName = object.value("audioSourceName").toString();
    entity.resolution = object.value("resolution").toInt();
    entity.frameRate = object.value("frameRate").toDouble();
    entity.bitRate = object.value("bitRate").toInt();
    return entity;
}

// A number outside 0 to 255 is replaced, not clamped: with fallback 2, a stored 256 gives 2, not
// 255.
uint8_t DeviceSettingsByte(const QJsonValue &value, uint8_t fallback)
{
    const int number = value.toInt(fallback);
    return number >= 0 && number <= 255 ? static_cast<uint8_t>(number) : fallback;
}

} // namespace

template<>
std::optional<DeviceSettingsEntity> ReadFromDisk<DeviceSettingsEntity>(const std::string &path)
{
    const auto object = ReadSettingsEntityObject(path, DeviceSettingsEntityDeviceKey);
    if (!object)
        return std::nullopt;
    return ReadDeviceSettingsCommonFields<DeviceSettingsEntity>(*object);
}

template<>
std::optional<ElgatoSettingsEntity> ReadFromDisk<ElgatoSettingsEntity>(const std::string &path)
{
    const auto object = ReadSettingsEntityObject(path, DeviceSettingsEntityElgatoKey);
    if (!object)
        return std::nullopt;
    auto entity = ReadDeviceSettingsCommonFields<ElgatoSettingsEntity>(*object);
    entity.colorSpacePrimaries = DeviceSettingsByte(object->value("colorSpacePrimaries"), 2);
    entity.transferCharacteristic = DeviceSettingsByte(object->value("transferCharacteristic"), 2);
    entity.videoRange = DeviceSettingsByte(object->value("videoRange"), 0);
    return entity;
}

bool WriteToDisk(const DeviceSettingsEntity &entity, const std::string &path)
{
    return WriteSettingsEntityObject(DeviceSettingsCommonFields(entity.videoSourceName, entity.audioSourceName, entity.resolution,
                                    entity.frameRate, entity.bitRate),
                       path, DeviceSettingsEntityDeviceKey);
}

bool WriteToDisk(const ElgatoSettingsEntity &entity, const std::string &path)
{
    auto object = DeviceSettingsCommonFields(entity.videoSourceName, entity.audioSourceName, entity.resolution, entity.frameRate,
                               entity.bitRate);
    // The bytes go in as JSON numbers, which is what toInt needs on the way back.
    object["colorSpacePrimaries"] = entity.colorSpacePrimaries;
    object["transferCharacteristic"] = entity.transferCharacteristic;
    object["videoRange"] = entity.videoRange;
    return WriteSettingsEntityObject(object, path, DeviceSettingsEntityElgatoKey);
}

} // namespace Corvanta::Configuration
