#pragma once

#include <optional>
#include <QString>
#include <string>

// The saved settings of the file and URL stream dialogs: the configuration store keeps one entity of
// each kind (the empty path), and any number can be written to and read from files.
namespace Corvanta::Configuration {

// What both kinds keep besides their location.
struct FileStreamChoices {
    int resolution = 0;
    double frameRate = 0;
    // kbit/s
    int bitRate = 0;
    int pixelFormat = 0;
    bool hardwareDecoding = true;
    int audioSampleRate = 0;
    int audioChannelLayout = 0;
    int playbackPrivileges = 0;
};

struct FileSettingsEntity : FileStreamChoices {
    QString path;
    QString bookmark;
};

struct URLSettingsEntity : FileStreamChoices {
    QString url;
    QString bookmark;
};

// Empty when nothing readable is there.
template<typename Entity>
std::optional<Entity> ReadFromDisk(const std::string &path);
template<>
std::optional<FileSettingsEntity> ReadFromDisk<FileSettingsEntity>(const std::string &path);
template<>
std::optional<URLSettingsEntity> ReadFromDisk<URLSettingsEntity>(const std::string &path);

bool WriteToDisk(const FileSettingsEntity &entity, const std::string &path);
bool WriteToDisk(const URLSettingsEntity &entity, const std::string &path);

} // namespace Corvanta::Configuration
