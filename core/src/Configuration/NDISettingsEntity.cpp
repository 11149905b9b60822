/*
 * Moves NDI stream settings between an entity and a JSON object held in the store or in a file.
 * Most missing fields keep the values a new entity starts with, so changing those defaults in the
 * type also changes what incomplete data loads as.
 */
#include "Corvanta/NDISettingsEntity.h"

#include "Configuration/SettingsEntityFile.h"

namespace Corvanta::Configuration {
namespace {

// The store's own entity, as the JSON text a file would hold.
constexpr const char *NDISettingsEntityKey = "SavedStreamSettings.NDI";

} // namespace

template<>
std::optional<NDISettingsEntity> ReadFromDisk<NDISettingsEntity>(const std::string &path)
{
    const auto read = ReadSettingsEntityObject(path, NDISettingsEntityKey);
    if (!read)
        return std::nullopt;
    const QJsonObject &object = *read;
    NDISettingsEntity entity;
    // No default is passed for the name: if it is missing, it becomes an empty string, and the
    // load still succeeds.
    entity.sourceName = object.value("sourceName").toString();
    entity.bandwidth = object.value("bandwidth").toInt(entity.bandwidth);
    entity.resolution = object.value("resolution").toInt(entity.resolution);
    entity.frameRate = object.value("frameRate").toDouble(entity.frameRate);
    entity.pixelFormat = object.value("pixelFormat").toInt(entity.pixelFormat);
    // Kept as an int until checked, because a direct cast to a byte would turn 257 into 1. Missing
    // or non-numeric input gives the entity's default, but a number out of range gives 0.
    const int range = object.value("videoRange").toInt(entity.videoRange);
    // A value no byte holds is no range at all; the dialog then keeps its own.
    entity.videoRange = range >= 0 && range <= 255 ? static_cast<uint8_t>(range) : 0;
    entity.threadloomScaling = object.value("threadloomScaling").toBool(entity.threadloomScaling);
    entity.audioChannelLayout = object.value("audioChannelLayout").toInt(entity.audioChannelLayout);
    entity.bitRate = object.value("bitRate").toInt(entity.bitRate);
    return entity;
}

bool WriteToDisk(const NDISettingsEntity &entity, const std::string &path)
{
    const QJsonObject object{{"sourceName", entity.sourceName},
                             {"bandwidth", entity.bandwidth},
                             {"resolution", entity.resolution},
                             {"frameRate", entity.frameRate},
                             {"pixelFormat", entity.pixelFormat},
                             {"videoRange", entity.videoRange},
                             {"threadloomScaling", entity.threadloomScaling},
                             {"audioChannelLayout", entity.audioChannelLayout},
                             {"bitRate", entity.bitRate}};
    return WriteSettingsEntityObject(object, path, NDISettingsEntityKey);
}

} // namespace Corvanta::Configuration
