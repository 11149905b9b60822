/*
 * Loads and saves one set of DeckLink stream settings as a flat JSON object. Both directions go
 * through the shared entity helpers, which take an empty path to mean the program's store and a
 * non-empty one to mean a file. The reader does not reject single fields: one that is missing or
 * of the wrong type gets a fixed fallback, and there is no result only when no JSON object can be
 * had. The reader and the writer must agree on every key name.
 */
#include "Corvanta/DeckLinkSettingsEntity.h"

#include "Configuration/SettingsEntityFile.h"

#include <QJsonObject>

namespace Corvanta::Configuration {
namespace {

constexpr const char *DeckLinkSettingsEntityKey = "SavedStreamSettings.DeckLink";

// toInt gives the fallback for anything that is not a whole number, and the range check does so
// for what a byte cannot hold: with fallback 2, 300 and "9" both give 2, while 0 and 255 pass.
// Without the check, 300 would wrap to 44.
uint8_t DeckLinkSettingsEntityByte(const QJsonValue &value, uint8_t fallback)
{
    const int number = value.toInt(fallback);
    return number >= 0 && number <= 255 ? static_cast<uint8_t>(number) : fallback;
}

} // namespace

std::optional<DeckLinkSettingsEntity> ReadDeckLinkSettingsFromDisk(const std::string &path)
{
    const auto read = ReadSettingsEntityObject(path, DeckLinkSettingsEntityKey);
    if (!read)
        return std::nullopt;
    const QJsonObject &object = *read;
    DeckLinkSettingsEntity entity;
    // A missing id loads as -1, so it stays distinct from a stored 0.
    entity.deviceId = object.value("deviceId").toInt(-1);
    entity.connectionType = object.value("connectionType").toInt();
    entity.displayMode = object.value("displayMode").toInt(-1);
    entity.pixelFormat = object.value("pixelFormat").toInt();
    entity.audioChannelLayout = object.value("audioChannelLayout").toInt();
    entity.colorSpacePrimaries = DeckLinkSettingsEntityByte(object.value("colorSpacePrimaries"), 2);
    entity.lumaChromaMatrix = DeckLinkSettingsEntityByte(object.value("lumaChromaMatrix"), 2);
    entity.videoRange = DeckLinkSettingsEntityByte(object.value("videoRange"), 0);
    entity.transferCharacteristic = DeckLinkSettingsEntityByte(object.value("transferCharacteristic"), 2);
    entity.allowApproximateGamma = object.value("allowApproximateGamma").toBool(true);
    entity.threadloomScaling = object.value("threadloomScaling").toBool(true);
    entity.bitRate = object.value("bitRate").toInt();
    return entity;
}

bool WriteToDisk(const DeckLinkSettingsEntity &entity, const std::string &path)
{
    const QJsonObject object{{"deviceId", entity.deviceId},
                             {"connectionType", entity.connectionType},
                             {"displayMode", entity.displayMode},
                             {"pixelFormat", entity.pixelFormat},
                             {"audioChannelLayout", entity.audioChannelLayout},
                             {"colorSpacePrimaries", entity.colorSpacePrimaries},
                             {"lumaChromaMatrix", entity.lumaChromaMatrix},
                             {"videoRange", entity.videoRange},
                             {"transferCharacteristic", entity.transferCharacteristic},
                             {"allowApproximateGamma", entity.allowApproximateGamma},
                             {"threadloomScaling", entity.threadloomScaling},
                             {"bitRate", entity.bitRate}};
    return WriteSettingsEntityObject(object, path, DeckLinkSettingsEntityKey);
}

} // namespace Corvanta::Configuration
