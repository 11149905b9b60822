/*
 * Converts the dialog's choices into a settings record and back, using the URL or the file kind as
 * isURL says. Saving copies the current choices into a record and writes it. Loading passes a
 * record through the controller's setters, holds its bit rate, and then reads the source again
 * without letting it overwrite the restored choices.
 */
#include "FileStreamModalController.h"

#include "modules/Renderer/QmlScene.h"
#include "utils/OptionItem.h"

#include <Corvanta/Configuration.h>
#include <Corvanta/FileSettingsEntity.h>

#include <type_traits>

// The dialog's saved settings: the last-used ones of each kind under the empty path, and exported files.

template<typename Entity>
Entity FileStreamModalController::MakeSettingsEntity() const
{
    Entity entity;
    const QString location = QString::fromStdString(fileLocation.path);
    // The two kinds name their location field differently, so the choice is made at compile time;
    // a URL is stored with an empty bookmark.
    if constexpr (std::is_same_v<Entity, Corvanta::Configuration::URLSettingsEntity>) {
        entity.url = location;
        entity.bookmark = QString();
    } else {
        entity.path = location;
        entity.bookmark = QString::fromStdString(fileLocation.bookmark);
    }
    entity.resolution = GetResolutionSelected();
    entity.frameRate = GetFrameRateSelected();
    entity.bitRate = GetBitRate();
    entity.pixelFormat = GetPixelFormatSelected();
    entity.hardwareDecoding = GetEnableThreadloomScaling();
    entity.audioSampleRate = audioSampleRate;
    entity.audioChannelLayout = GetAudioChannelLayoutSelected();
    entity.playbackPrivileges = playbackPrivileges;
    return entity;
}

void FileStreamModalController::SaveSettings(const std::string &path) const
{
    // A record without a location would be refused by ApplySettingsEntity, so none is written and
    // the earlier one survives.
    if (fileLocation.path.empty())
        return;
    if (isURL)
        Corvanta::Configuration::WriteToDisk(MakeSettingsEntity<Corvanta::Configuration::URLSettingsEntity>(), path);
    else
        Corvanta::Configuration::WriteToDisk(MakeSettingsEntity<Corvanta::Configuration::FileSettingsEntity>(), path);
}

bool FileStreamModalController::LoadSettings(const std::string &path)
{
    bool applied = false;
    if (isURL) {
        if (const auto entity = Corvanta::Configuration::ReadFromDisk<Corvanta::Configuration::URLSettingsEntity>(path))
            applied = ApplySettingsEntity(*entity);
    } else if (const auto entity =
                   Corvanta::Configuration::ReadFromDisk<Corvanta::Configuration::FileSettingsEntity>(path)) {
        applied = ApplySettingsEntity(*entity);
    }
    // Runs even when no record was found or applied, so the current location is checked in any
    // case. The result speaks only of the record, not of this read.
    readVideoFileMetadata(false);
    return applied;
}

template<typename Entity>
bool FileStreamModalController::ApplySettingsEntity(const Entity &entity)
{
    QString location;
    if constexpr (std::is_same_v<Entity, Corvanta::Configuration::URLSettingsEntity>)
        location = entity.url;
    else
        location = entity.path;
    // Checked before any setter runs, so a refused record leaves every choice as it was.
    if (location.isEmpty())
        return false;
    SetFileLocation(location, entity.bookmark);
    if (isURL)
        if (QQuickItem *input = FindNamedItem(this, QStringLiteral("urlFileInput")))
            input->setProperty("text", QString::fromStdString(fileLocation.path));
    // A resolution the list does not offer is skipped and the present one stays.
    if (Offers(resolutionList, entity.resolution))
        SetResolutionSelected(entity.resolution);
    // Not checked against the list: it may be the source's own rate, whose entry carries 0.
    SetFrameRateSelected(entity.frameRate);
    if (Offers(pixelFormatList, entity.pixelFormat))
        SetPixelFormatSelected(entity.pixelFormat);
    // A saved rate outside what any stream can carry is no choice of the user's.
    ApplyBitRate(entity.bitRate >= 1 && entity.bitRate <= GetMaxBitRate() ? entity.bitRate : 3000);
    SetEnableThreadloomScaling(entity.hardwareDecoding);
    SetAudioSampleRateSelected(entity.audioSampleRate);
    StoreAudioChannelLayout(entity.audioChannelLayout);
    if (!IsStreamOnlyMode())
        SetPlaybackPrivileges(entity.playbackPrivileges);
    // Set before LoadSettings starts its read, whose default bit rate would otherwise replace the
    // loaded one.
    HoldBitRate(true);
    return true;
}

QString FileStreamModalController::SettingsFileFilter() const
{
    return isURL ? tr("*.cvc-url") : tr("*.cvc-file");
}
