/*
 * Saves and loads the settings of file and URL streams, whose saved forms differ in one field: the
 * place the stream comes from. The playback choices pass through a shared pair of helpers, and
 * each overload adds its own path or url. With an empty path argument the two kinds go to separate
 * store keys; a file written by either holds just the JSON object, without a mark of its kind.
 */
#include "Corvanta/FileSettingsEntity.h"

#include "Configuration/SettingsEntityFile.h"

namespace Corvanta::Configuration {
namespace {

// The store's own entity of each kind lives under these keys, as the JSON text a file would hold.
constexpr const char *FileSettingsEntityFileKey = "SavedStreamSettings.File";
constexpr const char *FileSettingsEntityURLKey = "SavedStreamSettings.URL";

// The bookmark is a separate argument and is stored beside the choices. ReadFileStreamChoices does
// not read it back, so each reader does that itself.
QJsonObject FileStreamChoicesObject(const FileStreamChoices &choices, const QString &bookmark)
{
    return QJsonObject{{"resolution", choices.resolution},
                       {"frameRate", choices.frameRate},
                       {"bitRate", choices.bitRate},
                       {"pixelFormat", choices.pixelFormat},
                       {"hardwareDecoding", choices.hardwareDecoding},
                       {"audioSampleRate", choices.audioSampleRate},
                       {"audioChannelLayout", choices.audioChannelLayout},
                       {"playbackPrivileges", choices.playbackPrivileges},
                       {"bookmark", bookmark}};
}

// Overwrites every field it names, so defaults set in the entity's type do not survive a missing
// key: hardwareDecoding then becomes true and the numbers become 0.
void ReadFileStreamChoices(const QJsonObject &object, FileStreamChoices &choices)
{
    choices.resolution = object.value("resolution").toInt();
    choices.frameRate = object.value("frameRate").toDouble();
    choices.bitRate = object.value("bitRate").toInt();
    choices.pixelFormat = object.value("pixelFormat").toInt();
    choices.hardwareDecoding = object.value("hardwareDecoding").toBool(true);
    choices.audioSampleRate = object.value("audioSampleRate").toInt();
    choices.audioChannelLayout = object.value("audioChannelLayout").toInt();
    choices.playbackPrivileges = object.value("playbackPrivileges").toInt();
}

} // namespace

template<>
std::optional<FileSettingsEntity> ReadFromDisk<FileSettingsEntity>(const std::string &path)
{
    const auto object = ReadSettingsEntityObject(path, FileSettingsEntityFileKey);
    if (!object)
        return std::nullopt;
    FileSettingsEntity entity;
    ReadFileStreamChoices(*object, entity);
    entity.path = object->value("path").toString();
    entity.bookmark = object->value("bookmark").toString();
    return entity;
}

template<>
std::optional<URLSettingsEntity> ReadFromDisk<URLSettingsEntity>(const std::string &path)
{
    const auto object = ReadSettingsEntityObject(path, FileSettingsEntityURLKey);
    if (!object)
        return std::nullopt;
    URLSettingsEntity entity;
    ReadFileStreamChoices(*object, entity);
    // An object without "url" still loads, with an empty url, so a result from here does not prove
    // that there is an address to open.
    entity.url = object->value("url").toString();
    entity.bookmark = object->value("bookmark").toString();
    return entity;
}

bool WriteToDisk(const FileSettingsEntity &entity, const std::string &path)
{
    auto object = FileStreamChoicesObject(entity, entity.bookmark);
    object["path"] = entity.path;
    return WriteSettingsEntityObject(object, path, FileSettingsEntityFileKey);
}

bool WriteToDisk(const URLSettingsEntity &entity, const std::string &path)
{
    auto object = FileStreamChoicesObject(entity, entity.bookmark);
    object["url"] = entity.url;
    return WriteSettingsEntityObject(object, path, FileSettingsEntityURLKey);
}

} // namespace Corvanta::Configuration
