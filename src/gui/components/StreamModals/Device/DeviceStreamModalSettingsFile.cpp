/*
 * Reads and writes the dialog's choices, with a separate entity type for each of its two forms.
 * LoadSettings first puts defaults in place without signals, then lets ApplySavedSettings bring in
 * the saved values through the setters, and finally announces everything. MakeSavedSettings is the
 * reverse step, and the two must agree on names, units and fields. Devices are stored by name,
 * because their indexes may differ at the next opening.
 */
#include "DeviceStreamModalController.h"

#include "utils/OptionItem.h"
#include "utils/StreamSettingsOptions.h"

#include <Corvanta/ColorUtils.h>
#include <Corvanta/Configuration.h>
#include <Corvanta/StreamSourceUtils.h>
#include <Corvanta/StreamUtils.h>

// The dialog's saved settings: its own of each form under the empty path, and exported files.

bool DeviceStreamModalController::LoadSettings(const std::string &path)
{
    // At most one of the two is filled, by the dialog's form; both stay empty when nothing could
    // be read, and the defaults then stand and the result is false.
    std::optional<Corvanta::Configuration::DeviceSettingsEntity> device;
    std::optional<Corvanta::Configuration::ElgatoSettingsEntity> elgato;
    if (IsElgato())
        elgato = Corvanta::Configuration::ReadFromDisk<Corvanta::Configuration::ElgatoSettingsEntity>(path);
    else
        device = Corvanta::Configuration::ReadFromDisk<Corvanta::Configuration::DeviceSettingsEntity>(path);

    // The defaults replace the selection quietly; what a saved entity brings is announced.
    Corvanta::DeviceStreamParameters defaults;
    defaults.deviceKind = IsElgato() ? Corvanta::DeviceStreamKind::Elgato : Corvanta::DeviceStreamKind::Generic;
    // The first entry is "None", so the default is -1 with a filled list as well as with an empty
    // one.
    defaults.videoDevice = videoSources.isEmpty() ? -1 : videoSources.first()->GetValue();
    defaults.media.colorCharacteristics = defaultColorCharacteristics;
    defaults.media.audioInputDevice = audioSources.isEmpty() ? -1 : audioSources.first()->GetValue();
    defaults.media.audioSampleRate = 0;
    held = defaults;
    resolutionSelected = defaultResolution;
    frameRateSelected = defaultFrameRate;
    pixelFormatSelected = defaultPixelFormat;
    audioChannelLayoutSelected = defaultAudioChannelLayout;
    bitRate = defaultBitRate;
    // A file loaded into the open dialog brings its own bit rate, even over an earlier loaded one.
    HoldBitRate(false);

    if (device)
        ApplySavedSettings(*device);
    else if (elgato)
        ApplySavedSettings(*elgato);
    AnnounceAllChoices();
    return device || elgato;
}

template<typename Entity>
void DeviceStreamModalController::ApplySavedSettings(const Entity &entity)
{
    // An empty name marks an entity without saved choices, so the defaults stay. A selection
    // without a camera is saved as "None", which passes this check.
    if (entity.videoSourceName.isEmpty())
        return;
    const auto camera = Corvanta::StreamSourceUtils::GetVideoCaptureDeviceWithName(entity.videoSourceName.toStdString());
    // A camera that is no longer connected, like the name "None", is not found and becomes -1.
    SetVideoSourceSelected(camera ? camera->GetIndex() : -1);
    const auto microphone =
        Corvanta::StreamSourceUtils::GetAudioCaptureDeviceWithName(entity.audioSourceName.toStdString());
    SetAudioSourceSelected(microphone ? microphone->GetIndex() : -1);
    // A saved resolution that the list does not offer is ignored, which leaves the default of 720
    // set by LoadSettings.
    for (const auto *item : resolutionList)
        if (item->GetValue() == entity.resolution)
            SetResolutionSelected(entity.resolution);
    if constexpr (std::is_same_v<Entity, Corvanta::Configuration::ElgatoSettingsEntity>) {
        Corvanta::VideoColorCharacteristics colour;
        colour.primaries = static_cast<Corvanta::ColorSpacePrimaries>(entity.colorSpacePrimaries);
        colour.transfer = static_cast<Corvanta::TransferCharacteristic>(entity.transferCharacteristic);
        // The matrix is not among the saved values, so it is derived from the primaries.
        colour.matrix = Corvanta::GetLumaChromaMatrixForPrimaries(colour.primaries);
        colour.range = static_cast<Corvanta::VideoRange>(entity.videoRange);
        SetColorCharacteristics(colour);
        HoldColorPreset(StreamSettingsOptions::CharacteristicsToPredefinedColorCodePoints(
            entity.colorSpacePrimaries, entity.transferCharacteristic));
    }
    SetFrameRateSelected(entity.frameRate);
    // Saved rates are in kbit/s, like the dialog's. A rate of 0, or one above the current maximum,
    // is replaced by 3000.
    const bool usable = entity.bitRate >= 1 && entity.bitRate <= GetMaxBitRate();
    ApplyBitRate(usable ? entity.bitRate : defaultBitRate);
    // Holds the loaded rate; LoadSettings lifts this hold before it reads in another file.
    HoldBitRate(true);
}

template<typename Entity>
Entity DeviceStreamModalController::MakeSavedSettings() const
{
    Entity entity;
    entity.videoSourceName = NameOfSelected(videoSources, held.videoDevice);
    entity.audioSourceName = NameOfSelected(audioSources, held.media.audioInputDevice);
    entity.resolution = GetResolutionSelected();
    entity.frameRate = GetFrameRateSelected();
    entity.bitRate = GetBitRate();
    if constexpr (std::is_same_v<Entity, Corvanta::Configuration::ElgatoSettingsEntity>) {
        // Takes the colour as it is, without the fallbacks of GetEffectiveColorCharacteristics, so
        // unspecified values are saved as unspecified.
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

QString DeviceStreamModalController::SettingsFileFilter() const
{
    return IsElgato() ? tr("*.cvc-elgato") : tr("*.cvc-device");
}
