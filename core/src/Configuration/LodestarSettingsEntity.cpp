/*
 * Turns Lodestar stream settings into a JSON object and back, for the store when the path is empty
 * and for a file otherwise. Loading is lenient field by field: an object that lacks some keys
 * still gives a full entity, with fixed fallbacks in the gaps. A load yields nothing just when no
 * JSON object can be had at all. A new field needs a line in both functions, or it is lost between
 * saving and loading.
 */
#include "Corvanta/LodestarSettingsEntity.h"

#include "Configuration/SettingsEntityFile.h"

#include <QJsonObject>

namespace Corvanta::Configuration {
namespace {

constexpr const char *LodestarSettingsEntityStoreKey = "SavedStreamSettings.Lodestar";

// The value is checked as an int before the cast, since a cast alone would turn 258 into 2 and -1
// into 255. With fallback 0, both give 0 here.
uint8_t LodestarSettingsEntityByte(const QJsonValue &value, uint8_t fallback)
{
    const int number = value.toInt(fallback);
    return number >= 0 && number <= 255 ? static_cast<uint8_t>(number) : fallback;
}

} // namespace

template<>
std::optional<LodestarSettingsEntity> ReadFromDisk<LodestarSettingsEntity>(const std::string &path)
{
    const auto read = ReadSettingsEntityObject(path, LodestarSettingsEntityStoreKey);
    if (!read)
        return std::nullopt;
    const QJsonObject &object = *read;
    LodestarSettingsEntity entity;
    entity.sourceId = object.value("sourceId").toString();
    entity.resolution = object.value("resolution").toInt();
    entity.frameRate = object.value("frameRate").toDouble();
    entity.pixelFormat = object.value("pixelFormat").toInt();
    entity.colorSpacePrimaries = LodestarSettingsEntityByte(object.value("colorSpacePrimaries"), 2);
    entity.transferCharacteristic = LodestarSettingsEntityByte(object.value("transferCharacteristic"), 2);
    entity.lumaChromaMatrix = LodestarSettingsEntityByte(object.value("lumaChromaMatrix"), 2);
    entity.videoRange = LodestarSettingsEntityByte(object.value("videoRange"), 0);
    // These two flags load as true when absent but frameSync as false, so an entity read from {}
    // has the first two on.
    entity.allowApproximateGamma = object.value("allowApproximateGamma").toBool(true);
    entity.threadloomScaling = object.value("threadloomScaling").toBool(true);
    // A missing layout gives -1, while a stored 0 stays 0.
    entity.audioChannelLayout = object.value("audioChannelLayout").toInt(-1);
    entity.frameSync = object.value("frameSync").toBool(false);
    entity.bitRate = object.value("bitRate").toInt();
    return entity;
}

bool WriteToDisk(const LodestarSettingsEntity &entity, const std::string &path)
{
    const QJsonObject object{{"sourceId", entity.sourceId},
                             {"resolution", entity.resolution},
                             {"frameRate", entity.frameRate},
                             {"pixelFormat", entity.pixelFormat},
                             {"colorSpacePrimaries", entity.colorSpacePrimaries},
                             {"transferCharacteristic", entity.transferCharacteristic},
                             {"lumaChromaMatrix", entity.lumaChromaMatrix},
                             {"videoRange", entity.videoRange},
                             {"allowApproximateGamma", entity.allowApproximateGamma},
                             {"threadloomScaling", entity.threadloomScaling},
                             {"audioChannelLayout", entity.audioChannelLayout},
                             {"frameSync", entity.frameSync},
                             {"bitRate", entity.bitRate}};
    return WriteSettingsEntityObject(object, path, LodestarSettingsEntityStoreKey);
}

} // namespace Corvanta::Configuration
