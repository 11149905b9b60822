#include "DeviceStreamModalController.h"

#include "utils/OptionItem.h"
#include "utils/StreamSettingsOptions.h"

#include <Corvanta/ColorUtils.h>
#include <Corvanta/Configuration.h>
#include <Corvanta/StreamSourceUtils.h>
#include <Corvanta/StreamUtils.h>

#include <QFileDialog>

// The dialog's saved settings: its own of each form under the empty path, and exported files.

void DeviceStreamModalController::LoadSettings(const std::string &path)
{
    std::optional<Corvanta::Configuration::DeviceSettingsEntity> device;
    std::optional<Corvanta::Configuration::ElgatoSettingsEntity> elgato;
    if (IsElgato())
        elgato = Corvanta::Configuration::ReadFromDisk<Corvanta::Configuration::ElgatoSettingsEntity>(path);
    else
        device = Corvanta::Configuration::ReadFromDisk<Corvanta::Configuration::DeviceSettingsEntity>(path);

    // The defaults replace the selection quietly; what a saved entity brings is announced.
    Corvanta::DeviceStreamParameters defaults;
    defaults.deviceKind = IsElgato() ? Corvanta::DeviceStreamKind::Elgato : Corvanta::DeviceStreamKind::Generic;
    defaults.videoDevice = videoSources.isEmpty() ? -1 : videoSources.first()->GetValue();
    auto &media = defaults.media;
    media.resolution = static_cast<Corvanta::StreamVideoResolution>(defaultResolution);
    media.frameRate = defaultFrameRate;
    media.pixelFormat = static_cast<Corvanta::StreamPixelFormat>(defaultPixelFormat);
    media.colorCharacteristics = defaultColorCharacteristics;
    media.audioInputDevice = audioSources.isEmpty() ? -1 : audioSources.first()->GetValue();
    media.audioSampleRate = 0;
    media.channelLayout = static_cast<Corvanta::StreamAudioChannelLayout>(defaultAudioChannelLayout);
    media.minimumBitRate = 1000;
    media.bitRate = defaultBitRate;
    held = defaults;
    // A file loaded into the open dialog brings its own bit rate, even over an earlier loaded one.
    bitRateLoadedFromFile = false;

    if (device)
        ApplySavedSettings(*device);
    else if (elgato)
        ApplySavedSettings(*elgato);
}

template<typename Entity>
void DeviceStreamModalController::ApplySavedSettings(const Entity &entity)
{
    if (entity.videoSourceName.isEmpty())
        return;
    const auto camera = Corvanta::StreamSourceUtils::GetVideoCaptureDeviceWithName(entity.videoSourceName.toStdString());
    SetVideoSourceSelected(camera ? camera->GetIndex() : -1);
    const auto microphone =
        Corvanta::StreamSourceUtils::GetAudioCaptureDeviceWithName(entity.audioSourceName.toStdString());
    SetAudioSourceSelected(microphone ? microphone->GetIndex() : -1);
    for (const auto *item : resolutionList)
        if (item->GetValue() == entity.resolution)
            SetResolutionSelected(entity.resolution);
    if constexpr (std::is_same_v<Entity, Corvanta::Configuration::ElgatoSettingsEntity>) {
        Corvanta::VideoColorCharacteristics colour;
        colour.primaries = static_cast<Corvanta::ColorSpacePrimaries>(entity.colorSpacePrimaries);
        colour.transfer = static_cast<Corvanta::TransferCharacteristic>(entity.transferCharacteristic);
        colour.matrix = Corvanta::GetLumaChromaMatrixForPrimaries(colour.primaries);
        colour.range = static_cast<Corvanta::VideoRange>(entity.videoRange);
        SetColorCharacteristics(colour);
        HoldColorPreset(StreamSettingsOptions::CharacteristicsToPredefinedColorCodePoints(
            entity.colorSpacePrimaries, entity.transferCharacteristic));
    }
    SetFrameRateSelected(entity.frameRate);
    const bool usable = entity.bitRate >= 1 && entity.bitRate <= GetMaxBitRate();
    ApplyBitRate(usable ? entity.bitRate : defaultBitRate);
    bitRateLoadedFromFile = true;
}

template<typename Entity>
Entity DeviceStreamModalController::MakeSavedSettings() const
{
    Entity entity;
    entity.videoSourceName = NameOfSelected(videoSources, held.videoDevice);
    entity.audioSourceName = NameOfSelected(audioSources, held.media.audioInputDevice);
    entity.resolution = GetResolutionSelected();
    entity.frameRate = held.media.frameRate;
    entity.bitRate = held.media.bitRate;
    if constexpr (std::is_same_v<Entity, Corvanta::Configuration::ElgatoSettingsEntity>) {
        const auto colour = GetColorCharacteristics();
        entity.colorSpacePrimaries = static_cast<uint8_t>(colour.primaries);
        entity.transferCharacteristic = static_cast<uint8_t>(colour.transfer);
        entity.videoRange = static_cast<uint8_t>(colour.range);
    }
    return entity;
}

void DeviceStreamModalController::SaveSettings(const std::string &path) const
{
    if (IsElgato())
        Corvanta::Configuration::WriteToDisk(MakeSavedSettings<Corvanta::Configuration::ElgatoSettingsEntity>(), path);
    else
        Corvanta::Configuration::WriteToDisk(MakeSavedSettings<Corvanta::Configuration::DeviceSettingsEntity>(), path);
}

void DeviceStreamModalController::exportSettings()
{
    const QString filter = IsElgato() ? tr("*.cvc-elgato") : tr("*.cvc-device");
    const QString name = QFileDialog::getSaveFileName(
        nullptr, tr("Save File"), QString::fromStdString(Corvanta::Configuration::GetFileLocation()), filter);
    if (!name.isEmpty())
        SaveSettings(name.toStdString());
}

void DeviceStreamModalController::importSettings()
{
    const QString filter = IsElgato() ? tr("*.cvc-elgato") : tr("*.cvc-device");
    const QString name = QFileDialog::getOpenFileName(
        nullptr, tr("Open File"), QString::fromStdString(Corvanta::Configuration::GetFileLocation()), filter);
    if (name.isEmpty())
        return;
    LoadSettings(name.toStdString());
    // The defaults went in quietly: the open dialog shows every choice again.
    AnnounceAllChoices();
}
