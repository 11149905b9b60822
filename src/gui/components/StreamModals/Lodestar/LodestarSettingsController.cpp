/*
 * Keeps the chosen source and the format its stream is sent in, filling open choices from the
 * source's metadata and checking arriving frames against them. Initialize hands in the engine's
 * streams, starts the source list and loads stored settings; later source lists and the metadata
 * slots then adjust the choices. The setters turn the "follow the source" value into the source's
 * current one and remember that it was asked for. The flag settingsOverriddenByUser, raised by a
 * loaded file, keeps metadata from replacing the choices until new content or a reset clears it.
 * The colour and sound getters check the stored choice against the lists last built from the
 * source, so a choice can be kept without being in effect.
 */
#include "LodestarSettingsController.h"

#include "LodestarSourceFormat.h"
#include "components/StreamModals/SourcePreview/SourcePreview.h"
#include "services/DeepLink.h"
#include "utils/OptionItem.h"
#include "utils/StreamSettingsOptions.h"
#include "utils/ThreadHandOff.h"

#include <Corvanta/Configuration.h>
#include <Corvanta/LodestarSettingsEntity.h>
#include <Corvanta/Logger.h>
#include <Corvanta/OutgoingStreamManager.h>
#include <Corvanta/StreamUtils.h>

#include <algorithm>
#include <utility>

namespace {

constexpr const char *LodestarSettingsControllerCategory = "LodestarSettingsController";
constexpr const char *LodestarSettingsControllerCaptureCategory = "LodestarCapture";

using Corvanta::VideoColorCharacteristics;

// The range is passed in separately, so choosing a preset replaces primaries, transfer and matrix
// but leaves the range as the caller has it.
VideoColorCharacteristics LodestarSettingsControllerPresetColor(int preset, Corvanta::VideoRange range)
{
    auto colour = StreamSettingsOptions::PredefinedColorCodePointsToCharacteristics(preset);
    colour.range = range;
    return colour;
}

// The lookup uses primaries and transfer alone, so colours that differ in matrix or range map to
// the same preset. Callers treat 0 as no preset.
int LodestarSettingsControllerReversePreset(const VideoColorCharacteristics &colour)
{
    return StreamSettingsOptions::CharacteristicsToPredefinedColorCodePoints(uint8_t(colour.primaries),
                                                                             uint8_t(colour.transfer));
}

} // namespace

LodestarSettingsController::LodestarSettingsController(QQuickItem *parent)
    : StreamSettingsController(parent, ColorStore::Here, LodestarSettingsControllerCategory)
{
    resolutionList = StreamSettingsOptions::GetResolutionOptions(true);
    frameRateList = StreamSettingsOptions::GetFrameRateOptions(true);
    pixelFormatList = StreamSettingsOptions::GetPixelFormatOptions(true);
    transferCharacteristicsList = StreamSettingsOptions::GetTransferCharacteristicsOptions(false);
    // -1 marks a sound layout not chosen yet: UpdateAudio may then fill it in, and the getter
    // meanwhile answers with the source's layout.
    audioChannelLayoutSelected = -1;
    // A preset the list does not offer reads as "Custom": a new one is news even where the colour stays.
    announcePresetAlone = true;
    bitRateHoldBindsUser = true;
    predefinedColorCodePointsList = LodestarSourceFormat::PresetOptions(sourceColor.transfer);
    audioChannelLayoutList = LodestarSourceFormat::AudioChannelLayoutOptions(sourceAudioChannelLayout);
    // A new list keeps the chosen source while it is listed; else the settings file's, else the first.
    connect(&sourceList, &LodestarSourceList::Listed, this, [this] {
        emit SourcesListChanged();
        // The answer depends on the kind recorded in the list for the selected source, so a new
        // list can change it while the selection stays the same.
        emit CanSelectVideoRangeChanged();
        const auto listed = sourceList.GetItems();
        // An empty list leaves the selection alone, so a source that vanishes and returns is still
        // the chosen one.
        if (!sourceList.Lists(sourceIdSelected) && !listed.isEmpty())
            SetSourceIdSelected(sourceList.Lists(preferredSourceId) ? preferredSourceId : listed.front()->GetValue());
    });
}

// The frame observer's callback holds a plain pointer to this controller, so the observation is
// ended here, while the members it needs still exist.
LodestarSettingsController::~LodestarSettingsController()
{
    sourceList.Stop();
    StopFrameMetadataObserver();
}

void LodestarSettingsController::SetSpecialization(int value)
{
    specialization = value;
    sourceList.SetApplicationKind(value);
    emit SpecializationChanged();
    emit CanSelectVideoRangeChanged();
}

SourcePreview *LodestarSettingsController::GetSourcePreview() const
{
    return sourcePreview;
}

void LodestarSettingsController::SetSourcePreview(SourcePreview *preview)
{
    sourcePreview = preview;
}

void LodestarSettingsController::Initialize(std::shared_ptr<Corvanta::OutgoingStreamManager> engineStreams)
{
    // The parameter is moved from here, so the lines below must use the member. The list is
    // started before the settings are loaded: a source it already lists can be selected at once,
    // and one found later is picked up through preferredSourceId.
    streams = std::move(engineStreams);
    sourceList.Start(streams);
    emit StartStreamEnabledChanged();
    LoadSettings({});
    AnnounceSharedChoices();
}

bool LodestarSettingsController::CanSelectVideoRange() const
{
    // A source the list does not know gives no kind and so no choice of range. For a known one,
    // kind 0 gives true, while 1 and 2 give false.
    const auto kind = sourceList.GetApplicationKindOf(sourceIdSelected);
    return kind && *kind != 1 && *kind != 2;
}

// The source's metadata.

void LodestarSettingsController::OnMetadataChanged()
{
    const auto metadata = sourcePreview ? sourcePreview->GetMetadata().GetLodestar() : std::nullopt;
    // A report without video is ignored whole: sound, colour and the bit rate hold stay as they
    // were.
    if (!metadata || !metadata->hasVideo)
        return;
    // While this is set, a listener to the setters' signals can ask IsUpdatingFromMetadata and
    // call MarkSettingsChangePending instead of reacting to every step. The changes of one report
    // then end in a single SettingsChanged below.
    updatingFromMetadata = true;

    sourceResolution = LodestarSourceFormat::NearestResolution(resolutionList, metadata->height);
    // The source's value is recorded above in any case, so a later write of 0 or a reset can use
    // it, but it becomes the choice only where none is made or the source is followed, and nothing
    // is overridden.
    if ((resolutionSelected == 0 || resolutionFollowsSource) && !settingsOverriddenByUser)
        SetResolutionSelected(sourceResolution);
    sourceFrameRate = metadata->frameRate;
    if ((frameRateSelected == 0.0 || frameRateFollowsSource) && !settingsOverriddenByUser)
        SetFrameRateSelected(sourceFrameRate);
    sourcePixelFormat = LodestarSourceFormat::PixelFormatFor(metadata->colorCharacteristics);
    if ((pixelFormatSelected == 0 || pixelFormatFollowsSource) && !settingsOverriddenByUser)
        StorePixelFormat(sourcePixelFormat);
    UpdateColor(metadata->colorCharacteristics);
    UpdateAudio(*metadata);

    updatingFromMetadata = false;
    // Ends the hold that LoadSettings placed on the bit rate, now that the source has reported
    // video.
    HoldBitRate(false);
    if (settingsChangePending) {
        // Cleared before the signal, so that a change marked pending by a handler is not wiped out
        // afterwards.
        settingsChangePending = false;
        emit SettingsChanged();
    }
}

void LodestarSettingsController::UpdateColor(const VideoColorCharacteristics &colour)
{
    if (colour == sourceColor)
        return;
    sourceColor = colour;
    sourceDefaultColor = LodestarSourceFormat::DefaultColorOf(colour);
    // Rebuilt before any colour signal goes out, because the getters check the chosen preset
    // against this list.
    predefinedColorCodePointsList = LodestarSourceFormat::PresetOptions(colour.transfer);
    emit PredefinedColorCodePointsListChanged();
    if (settingsOverriddenByUser) {
        // The user's primaries and transfer stay, but a range the user cannot choose is taken from
        // the source.
        if (!CanSelectVideoRange())
            customColor.range = sourceDefaultColor.range;
        // Sent even if customColor is untouched: the new list may have dropped or regained the
        // chosen preset, which changes the colour in effect.
        emit ColorCharacteristicsSelectedChanged();
    } else {
        ApplySourceDefaultColor();
    }
}

void LodestarSettingsController::ApplySourceDefaultColor()
{
    // The preset goes first. SetColorInternal ends with a signal, and whoever reads the colour in
    // answer gets the preset's values whenever a preset is in effect.
    HoldColorPreset(LodestarSettingsControllerReversePreset(sourceDefaultColor));
    SetColorInternal(sourceDefaultColor);
}

void LodestarSettingsController::UpdateAudio(const Corvanta::LodestarMetadata &metadata)
{
    // A source without sound counts as layout 0. That differs from the initial -1, so even a first
    // report without sound gets past the check below and builds the list.
    const int layout = metadata.hasAudio ? static_cast<int>(metadata.audioChannelLayout) : 0;
    if (layout == sourceAudioChannelLayout)
        return;
    sourceAudioChannelLayout = layout;
    audioChannelLayoutList = LodestarSourceFormat::AudioChannelLayoutOptions(layout);
    emit AudioChannelLayoutListChanged();
    // Where the choice is kept, the signal is still needed: a layout missing from the new list
    // makes the getter fall back to the source's, so the visible value can change without a store.
    if (!settingsOverriddenByUser && (audioChannelLayoutSelected == -1 || audioChannelLayoutFollowsSource))
        StoreAudioChannelLayout(layout);
    else
        emit AudioChannelLayoutSelectedChanged();
}

void LodestarSettingsController::OnContentIDChanged()
{
    const auto metadata = sourcePreview ? sourcePreview->GetMetadata().GetLodestar() : std::nullopt;
    if (!metadata || !metadata->hasVideo)
        return;
    const uint32_t previous = lastContentId;
    lastContentId = metadata->contentId;
    // Losing the id is recorded but clears nothing, while its return counts as new content. With N
    // for NoContentId, the reports N, 7, 7, N, 7 clear the overrides at the second and the last.
    if (lastContentId != Corvanta::LodestarMetadata::NoContentId && lastContentId != previous)
        ClearUserOverrides();
}

// The chosen values stay as they are; dropping the flag merely lets later metadata replace those
// that are open or follow the source.
void LodestarSettingsController::ClearUserOverrides()
{
    ReleaseBitRate();
    SetSettingsOverriddenByUser(false);
}

// Setters.

void LodestarSettingsController::SetSourceIdSelected(const QString &id)
{
    if (id == sourceIdSelected)
        return;
    sourceIdSelected = id;
    emit SourceIdChanged();
    emit CanSelectVideoRangeChanged();
}

void LodestarSettingsController::SetResolutionSelected(int resolution)
{
    if (resolution == resolutionSelected)
        return;
    // Example with a source value of 4: writing 0 stores 4 and notes that the source is followed,
    // and writing 3 stores 3 and ends that. Writing the value already selected returns above, so
    // it does not end following.
    resolutionFollowsSource = resolution == 0;
    StoreResolution(resolution == 0 ? sourceResolution : resolution);
}

void LodestarSettingsController::SetFrameRateSelected(double frameRate)
{
    if (frameRate == frameRateSelected)
        return;
    frameRateFollowsSource = frameRate == 0.0;
    // A rate given explicitly is brought into 1 to 60, so 0.5 becomes 1 and 120 becomes 60.
    StoreFrameRate(frameRateFollowsSource ? sourceFrameRate : std::clamp(frameRate, 1.0, 60.0));
}

void LodestarSettingsController::StorePixelFormat(int format)
{
    if (format == pixelFormatSelected)
        return;
    pixelFormatFollowsSource = format == 0;
    // The qualified name reaches the base class's version; without it this override would call
    // itself.
    StreamSettingsController::StorePixelFormat(pixelFormatFollowsSource ? sourcePixelFormat : format);
}

int LodestarSettingsController::GetAudioChannelLayoutSelected() const
{
    // The stored choice is not overwritten, so it takes effect again once a later list offers it.
    return Offers(audioChannelLayoutList, audioChannelLayoutSelected) ? audioChannelLayoutSelected
                                                                      : sourceAudioChannelLayout;
}

void LodestarSettingsController::StoreAudioChannelLayout(int layout)
{
    if (layout == audioChannelLayoutSelected)
        return;
    // The marker is -1 here rather than 0, because 0 is itself a layout value, that of a source
    // without sound.
    audioChannelLayoutFollowsSource = layout == -1;
    StreamSettingsController::StoreAudioChannelLayout(audioChannelLayoutFollowsSource ? sourceAudioChannelLayout
                                                                                      : layout);
}

// Colour: a preset's own, or the user's; the range stays the user's either way.

int LodestarSettingsController::GetPredefinedColorCodePointsSelected() const
{
    const int preset = StreamSettingsController::GetPredefinedColorCodePointsSelected();
    // Answering 0 for a preset the current list lacks makes GetColorCharacteristics use
    // customColor instead.
    return Offers(predefinedColorCodePointsList, preset) ? preset : 0;
}

Corvanta::VideoColorCharacteristics LodestarSettingsController::GetColorCharacteristics() const
{
    const int preset = GetPredefinedColorCodePointsSelected();
    return preset != 0 ? LodestarSettingsControllerPresetColor(preset, customColor.range) : customColor;
}

void LodestarSettingsController::StoreColorCharacteristics(const Corvanta::VideoColorCharacteristics &colour)
{
    const auto range = customColor.range;
    customColor = colour;
    // The incoming colour has just overwritten the range, so the earlier one is put back where the
    // range is not open to choice.
    if (!CanSelectVideoRange())
        customColor.range = range;
}

void LodestarSettingsController::SetColorInternal(VideoColorCharacteristics colour)
{
    if (colour == customColor)
        return;
    // This depends on the selected source, so a caller changing both source and colour must select
    // the source first.
    if (!CanSelectVideoRange())
        colour.range = customColor.range;
    customColor = colour;
    emit ColorCharacteristicsSelectedChanged();
}

// std::exchange stores the new value and returns the old one, so writing the same value again
// sends no signal.
#define LODESTAR_SETTINGS_FLAG_SETTER(Setter, member, Signal)                                                          \
    void LodestarSettingsController::Setter(bool value)                                                                \
    {                                                                                                                  \
        if (std::exchange(member, value) != value)                                                                     \
            emit Signal();                                                                                             \
    }

LODESTAR_SETTINGS_FLAG_SETTER(SetOptimizeTransport, optimizeTransport, OptimizeTransportChanged)
LODESTAR_SETTINGS_FLAG_SETTER(SetEnableFrameSync, enableFrameSync, EnableFrameSyncChanged)
LODESTAR_SETTINGS_FLAG_SETTER(SetSettingsOverriddenByUser, settingsOverriddenByUser, SettingsOverriddenByUserChanged)
LODESTAR_SETTINGS_FLAG_SETTER(SetShowUpdateSettingsMessage, showUpdateSettingsMessage, ShowUpdateSettingsMessageChanged)

#undef LODESTAR_SETTINGS_FLAG_SETTER

// The frames that arrive.

void LodestarSettingsController::StartFrameMetadataObserver()
{
    if (!sourcePreview || !streams)
        return;
    const std::string captureId = sourcePreview->GetCaptureId();
    if (captureId.empty())
        return;
    // Must come before the new id is stored, since stopping works from frameObserverCaptureId and
    // would otherwise end the wrong observation.
    StopFrameMetadataObserver();
    frameObserverCaptureId = captureId;
    streams->StartLodestarFrameMetadataObserver(
        captureId, [this](const Corvanta::LodestarMetadata &frames) {
            // The report is copied into the task, as the reference may not outlive the callback,
            // and handled later on the controller's own thread, where its members are used.
            RunOnThreadOf(this, [this, frames] { OnFrameMetadata(frames); }, HandOffTiming::Later);
        });
}

void LodestarSettingsController::StopFrameMetadataObserver()
{
    // Also the observation of a capture the preview has already forgotten.
    if (frameObserverCaptureId.empty() && sourcePreview)
        frameObserverCaptureId = sourcePreview->GetCaptureId();
    if (frameObserverCaptureId.empty() || !streams)
        return;
    streams->StopLodestarFrameMetadataObserver(frameObserverCaptureId);
    frameObserverCaptureId.clear();
}

void LodestarSettingsController::OnFrameMetadata(const Corvanta::LodestarMetadata &frames)
{
    const int height = Corvanta::StreamUtils::GetResolutionHeight(
        static_cast<Corvanta::StreamVideoResolution>(resolutionSelected));
    // With a chosen height of 1080, frames of 2160 lines match while optimizeTransport is off;
    // with it on, the height must be exactly 1080.
    const bool resolution = optimizeTransport ? frames.height == height
                                              : static_cast<uint32_t>(frames.height) >= static_cast<uint32_t>(height);
    // Only the bit depth is compared, so two pixel formats of equal depth count as a match.
    const bool depth = Corvanta::LodestarUtils::BitDepthForPixelFormat(frames.pixelFormat) ==
                       Corvanta::StreamUtils::GetPixelFormatBitDepth(
                           static_cast<Corvanta::StreamPixelFormat>(pixelFormatSelected));
    const auto colour = GetColorCharacteristics();
    const bool colourMatches = frames.colorCharacteristics.primaries == colour.primaries &&
                               frames.colorCharacteristics.transfer == colour.transfer;
    const bool audio =
        frames.hasAudio && static_cast<int>(frames.audioChannelLayout) == GetAudioChannelLayoutSelected();
    if (resolution)
        LOG(Corvanta::Logger::Debug, LodestarSettingsControllerCaptureCategory, "Stream resolution matches settings");
    if (depth)
        LOG(Corvanta::Logger::Debug, LodestarSettingsControllerCaptureCategory, "Stream pixel format matches settings");
    if (colourMatches)
        LOG(Corvanta::Logger::Debug, LodestarSettingsControllerCaptureCategory, "Stream color matches settings");
    if (audio)
        LOG(Corvanta::Logger::Debug, LodestarSettingsControllerCaptureCategory, "Stream audio matches settings");
    // All four checks must hold for the same report. The message is raised again by loading
    // settings or by a reset.
    if (resolution && depth && colourMatches && audio)
        SetShowUpdateSettingsMessage(false);

    // The two flags are evened out before comparing, so a report that differs from the kept one in
    // nothing but hasVideo or hasAudio is neither stored nor announced.
    auto stored = frameMetadata;
    stored.hasVideo = frames.hasVideo;
    stored.hasAudio = frames.hasAudio;
    if (!(stored == frames)) {
        frameMetadata = frames;
        emit FrameMetadataChanged();
    }
}

QString LodestarSettingsController::GetHelpCenterRoot() const
{
    return QStringLiteral("https://") + GetHelpCenterHost();
}

// Settings files.

QString LodestarSettingsController::SettingsFileFilter() const
{
    return tr("*.cvc-lodestar");
}

void LodestarSettingsController::SaveSettings(const std::string &path) const
{
    // Without a source nothing is written, in line with LoadSettings, which rejects settings that
    // name none.
    if (sourceIdSelected.isEmpty())
        return;
    Corvanta::Configuration::LodestarSettingsEntity entity;
    entity.sourceId = sourceIdSelected;
    entity.resolution = resolutionSelected;
    entity.frameRate = frameRateSelected;
    entity.pixelFormat = pixelFormatSelected;
    WriteColorInto(entity);
    entity.audioChannelLayout = GetAudioChannelLayoutSelected();
    entity.frameSync = enableFrameSync;
    entity.bitRate = GetBitRate();
    Corvanta::Configuration::WriteToDisk(entity, path);
}

bool LodestarSettingsController::LoadSettings(const std::string &path)
{
    const auto entity = Corvanta::Configuration::ReadFromDisk<Corvanta::Configuration::LodestarSettingsEntity>(path);
    // Leaves before anything is changed, so a failed load keeps the current choices.
    if (!entity || entity->sourceId.isEmpty())
        return false;
    SetSettingsOverriddenByUser(true);
    SetShowUpdateSettingsMessage(true);
    // Remembered even if the source is not listed yet; the handler of the next list selects it
    // when the current choice is not listed.
    preferredSourceId = entity->sourceId;
    if (sourceList.Lists(entity->sourceId))
        SetSourceIdSelected(entity->sourceId);
    // A value the list does not offer is skipped and the current choice stays. The frame rate
    // below has no such check and relies on its setter's limits.
    if (Offers(resolutionList, entity->resolution))
        SetResolutionSelected(entity->resolution);
    SetFrameRateSelected(entity->frameRate);
    if (Offers(pixelFormatList, entity->pixelFormat))
        StorePixelFormat(entity->pixelFormat);

    VideoColorCharacteristics saved;
    saved.primaries = static_cast<Corvanta::ColorSpacePrimaries>(entity->colorSpacePrimaries);
    saved.transfer = static_cast<Corvanta::TransferCharacteristic>(entity->transferCharacteristic);
    saved.matrix = static_cast<Corvanta::LumaChromaMatrix>(entity->lumaChromaMatrix);
    saved.range = static_cast<Corvanta::VideoRange>(entity->videoRange);
    // When the saved primaries and transfer match a preset, the preset's matrix replaces the saved
    // one and only the saved range is carried over. Otherwise the saved colour is used as custom.
    predefinedColorCodePointsSelected = LodestarSettingsControllerReversePreset(saved);
    SetColorInternal(predefinedColorCodePointsSelected != 0
                         ? LodestarSettingsControllerPresetColor(predefinedColorCodePointsSelected, saved.range)
                         : saved);

    SetAllowApproximateGamma(entity->allowApproximateGamma);
    SetEnableThreadloomScaling(entity->threadloomScaling);
    // Stored without a check against the list, which depends on what the source reports; until the
    // layout is offered, the getter answers with the source's.
    StoreAudioChannelLayout(entity->audioChannelLayout);
    SetEnableFrameSync(entity->frameSync);
    // A rate outside 1 to the current maximum is replaced, not clamped: 0 becomes 3000, and so
    // does a rate above the maximum.
    ApplyBitRate(entity->bitRate >= 1 && entity->bitRate <= GetMaxBitRate() ? entity->bitRate : 3000);
    HoldBitRate(true);
    return true;
}

void LodestarSettingsController::ResetToSourceDefaults()
{
    ClearUserOverrides();
    // Before the first report sourceResolution is 0, which the setter reads as following the
    // source, so the metadata can still fill it in.
    SetResolutionSelected(sourceResolution);
    SetFrameRateSelected(sourceFrameRate);
    StorePixelFormat(sourcePixelFormat);
    ApplySourceDefaultColor();
    SetAllowApproximateGamma(true);
    SetEnableThreadloomScaling(true);
    StoreAudioChannelLayout(sourceAudioChannelLayout);
    SetEnableFrameSync(false);
    ApplyDefaultBitRate();
    SetShowUpdateSettingsMessage(true);
}
