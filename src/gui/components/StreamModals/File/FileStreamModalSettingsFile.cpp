#include "FileStreamModalController.h"

#include "modules/Renderer/QmlScene.h"
#include "utils/OptionItem.h"

#include <Corvanta/Configuration.h>
#include <Corvanta/FileSettingsEntity.h>

#include <QFileDialog>

#include <type_traits>

// The dialog's saved settings: the last-used ones of each kind under the empty path, and exported files.

template<typename Entity>
Entity FileStreamModalController::MakeSettingsEntity() const
{
    Entity entity;
    const QString location = QString::fromStdString(fileLocation.path);
    if constexpr (std::is_same_v<Entity, Corvanta::Configuration::URLSettingsEntity>) {
        entity.url = location;
        entity.bookmark = QString();
    } else {
        entity.path = location;
        entity.bookmark = QString::fromStdString(fileLocation.bookmark);
    }
    entity.resolution = resolution;
    entity.frameRate = frameRate;
    entity.bitRate = bitRate;
    entity.pixelFormat = GetPixelFormatSelected();
    entity.hardwareDecoding = hardwareDecoding;
    entity.audioSampleRate = audioSampleRate;
    entity.audioChannelLayout = audioChannelLayout;
    entity.playbackPrivileges = playbackPrivileges;
    return entity;
}

void FileStreamModalController::SaveSettings(const std::string &path) const
{
    if (fileLocation.path.empty())
        return;
    if (isURL)
        Corvanta::Configuration::WriteToDisk(MakeSettingsEntity<Corvanta::Configuration::URLSettingsEntity>(), path);
    else
        Corvanta::Configuration::WriteToDisk(MakeSettingsEntity<Corvanta::Configuration::FileSettingsEntity>(), path);
}

void FileStreamModalController::LoadSettings(const std::string &path)
{
    if (isURL) {
        if (const auto entity = Corvanta::Configuration::ReadFromDisk<Corvanta::Configuration::URLSettingsEntity>(path))
            ApplySettingsEntity(*entity);
    } else if (const auto entity =
                   Corvanta::Configuration::ReadFromDisk<Corvanta::Configuration::FileSettingsEntity>(path)) {
        ApplySettingsEntity(*entity);
    }
}

template<typename Entity>
void FileStreamModalController::ApplySettingsEntity(const Entity &entity)
{
    QString location;
    if constexpr (std::is_same_v<Entity, Corvanta::Configuration::URLSettingsEntity>)
        location = entity.url;
    else
        location = entity.path;
    if (location.isEmpty())
        return;
    SetFileLocation(location, entity.bookmark);
    if (isURL)
        if (QQuickItem *input = FindNamedItem(this, QStringLiteral("urlFileInput")))
            input->setProperty("text", QString::fromStdString(fileLocation.path));
    if (HasEntryWithValue(resolutionList, entity.resolution))
        SetResolutionSelected(entity.resolution);
    SetFrameRateSelected(entity.frameRate);
    if (HasEntryWithValue(pixelFormatList, entity.pixelFormat))
        SetPixelFormatSelected(entity.pixelFormat);
    // A saved rate outside what any stream can carry is no choice of the user's.
    SetBitRate(entity.bitRate >= 1 && entity.bitRate <= GetMaxBitRate() ? entity.bitRate : 3000);
    SetThreadloomScalingEnabled(entity.hardwareDecoding);
    SetAudioSampleRateSelected(entity.audioSampleRate);
    SetAudioChannelLayout(entity.audioChannelLayout);
    if (!IsStreamOnlyMode())
        SetPlaybackPrivileges(entity.playbackPrivileges);
    settingsImported = true;
}

QString FileStreamModalController::SettingsFileFilter() const
{
    return isURL ? tr("*.cvc-url") : tr("*.cvc-file");
}

void FileStreamModalController::exportSettings()
{
    const QString name = QFileDialog::getSaveFileName(
        nullptr, tr("Save File"), QString::fromStdString(Corvanta::Configuration::GetFileLocation()),
        SettingsFileFilter());
    if (!name.isEmpty())
        SaveSettings(name.toStdString());
}

void FileStreamModalController::importSettings()
{
    const QString name = QFileDialog::getOpenFileName(
        nullptr, tr("Open File"), QString::fromStdString(Corvanta::Configuration::GetFileLocation()),
        SettingsFileFilter());
    if (name.isEmpty())
        return;
    LoadSettings(name.toStdString());
    readVideoFileMetadata(false);
}
