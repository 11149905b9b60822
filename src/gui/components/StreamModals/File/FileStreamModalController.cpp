/*
 * Lets the user choose a local file or a URL, reads what that source contains, and publishes it
 * with the chosen settings. Open fills the controller through Bind before QML completes it;
 * componentComplete then either takes the given location with the source's values or restores the
 * last settings. Each read runs from readVideoFileMetadata through OnVideoFileMetadataRead to
 * UpdateFromMetadata, and its setValues flag decides whether the choices follow the source or
 * stay. UpdateFromMetadata also keeps the source's own values, to which resetSettings returns.
 * execute turns the choices into stream parameters, starts the stream, reports it and saves the
 * settings.
 */
#include "FileStreamModalController.h"
#include "components/StreamModals/DialogEngine.h"
#include "components/StreamModals/DialogItemOpener.h"

#include "utils/StreamEnumerationNames.h"
#include "components/StreamModals/SourcePreview/SourcePreview.h"
#include "modules/Renderer/QmlScene.h"
#include "modules/Renderer/VulkanWindow/VulkanWindow.h"
#include "room/LiveRoom.h"
#include "room/ViewContext.h"
#include "services/DeepLink.h"
#include "services/Toast.h"
#include "utils/OptionItem.h"
#include "utils/StreamSettingsOptions.h"

#include <Corvanta/Async.h>
#include <Corvanta/FileStreamSettings.h>
#include <Corvanta/Logger.h>
#include "components/StreamModals/DeckLink/ContentStreamStartEvent.h"
#include "utils/ThreadHandOff.h"
#include <Corvanta/StreamIdentifier.h>
#include <Corvanta/ResolutionScaling.h>
#include <Corvanta/StreamUtils.h>
#include <Corvanta/TelemetryService.h>
#include <Corvanta/VideoRoom.h>

#include <QFileInfo>
#include <QLocale>
#include <QUrl>

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace {

constexpr const char *FileStreamModalControllerCategory = "FileStream";

const QString FileStreamModalDocument =
    QStringLiteral("qrc:/corvanta/gui/components/StreamModals/File/FileStreamModal.qml");

// The first entry names what the source itself has; the entries after it never change.
void ReplaceFileDialogSourceEntry(OptionList &list, const QString &shown, int value)
{
    // A rate shown as 24 reads "Default for source (24)". The value is the caller's to choose: the
    // frame rate list passes 0, the other lists pass the source's actual value.
    list.ReplaceAt(0, new OptionItem(QStringLiteral("Default for source (%1)").arg(shown), value, true));
}

} // namespace

FileStreamModalController::FileStreamModalController(QQuickItem *parent)
    : StreamSettingsController(parent, ColorStore::Here, nullptr)
{
    resolutionList = StreamSettingsOptions::GetResolutionOptions(true);
    frameRateList = StreamSettingsOptions::GetFrameRateOptions(true);
    pixelFormatList = StreamSettingsOptions::GetPixelFormatOptions(true);
    // Until the first successful read the source entry carries 0 and no name in brackets. It has
    // to stay at index 0, because UpdateFromMetadata replaces it by position.
    audioChannelLayoutList = MakeAudioChannelLayoutList({{QStringLiteral("Default for source"), 0}});
    audioSampleRateList = StreamSettingsOptions::MakeOptionItems(
        {{QStringLiteral("Default for source"), 0},
         {StreamSettingsOptions::GetAudioSampleRateName(44100), 44100},
         {StreamSettingsOptions::GetAudioSampleRateName(48000), 48000}});
    // The choice and the source's value start equal, so a reset before any successful read gives
    // 24 as well. They are assigned directly, without the setters and their signals.
    frameRateSelected = 24.0;
    sourceFrameRate = 24.0;
    // In thousands of bits per second, since execute multiplies by 1000: 5000 becomes 5,000,000.
    bitRate = 5000;
    // The values 1 and 0 are the ones SetPlaybackPrivilegesSelected lets through; a new entry
    // needs that check widened too.
    playbackPrivilegesList = StreamSettingsOptions::MakeOptionItems(
        {{QStringLiteral("All participants"), 1}, {QStringLiteral("You only"), 0}});
}

FileStreamModalController::~FileStreamModalController() = default;

FileStreamModalController *FileStreamModalController::Open(const std::shared_ptr<ViewContext> &window,
                                                           QQuickItem *parent, bool isURL, bool displayFileName,
                                                           const std::string &location,
                                                           const std::string &displayName)
{
    return OpenRoomDialog<FileStreamModalController>(
        window, parent, FileStreamModalDocument,
        [&](FileStreamModalController &controller, const std::shared_ptr<LiveRoom> &room) {
            // The lambda borrows Open's arguments by reference, so it has to run before Open
            // returns. It also has to run before completion, because componentComplete already
            // reads the location and both flags.
            controller.Bind(window, room, isURL, displayFileName, location, displayName);
        });
}

void FileStreamModalController::Bind(std::weak_ptr<ViewContext> mainWindow, std::weak_ptr<LiveRoom> liveRoom,
                                     bool url, bool showName, const std::string &location, const std::string &name)
{
    // Held weakly, so an open dialog keeps neither the window nor the room alive. Methods that
    // need the room lock it and cope with its absence.
    window = std::move(mainWindow);
    room = std::move(liveRoom);
    isURL = url;
    displayFileName = showName;
    // No bookmark and no signal: the dialog is not complete yet.
    fileLocation = {location, {}};
    displayName = name;
}

void FileStreamModalController::componentComplete()
{
    // By now QML has built the whole document, so the named children can be found; in the
    // constructor they did not exist yet.
    QQuickItem::componentComplete();
    sourcePreview = qobject_cast<SourcePreview *>(FindNamedItem(this, QStringLiteral("sourcePreview")));
    // The preview is optional: without it the dialog still reads and streams, and ShowInPreview
    // returns at once.
    if (sourcePreview)
        sourcePreview->Initialize(SceneWindowOf(window));
    // A location handed over with a display name is new, so its read sets the choices (true).
    // Otherwise the empty path restores the last settings of this kind, and LoadSettings starts
    // its own read with false.
    if (displayFileName) {
        if (QQuickItem *input = FindNamedItem(this, QStringLiteral("urlFileInput")))
            input->setProperty("text", QString::fromStdString(displayName));
        readVideoFileMetadata(true);
    } else {
        // The restored choices stand; the probe only names the source's own values.
        LoadSettings({});
    }
    // Bind wrote its fields without signals, so the bindings are told here, once the starting
    // values are in place.
    emit FileLocationChanged();
    emit StartStreamEnabledChanged();
    AnnounceSharedChoices();
    emit AudioSampleRateSelectedChanged();
    emit PlaybackPrivilegesSelectedChanged();
}

bool FileStreamModalController::IsStreamOnlyMode() const
{
    // A room that has gone counts as not stream-only.
    const auto liveRoom = room.lock();
    return liveRoom && liveRoom->GetDetails().GetRoomMode() == RoomMode::StreamOnly;
}

// Probing.

void FileStreamModalController::readVideoFileMetadata(bool setValues)
{
    // An answer still on its way is for a location the user has left: only the latest read counts.
    const int read = ++sourceReads;
    // The counter has just moved on, so an answer still under way will be dropped and cannot clear
    // the reading flag itself. It is cleared here, which also covers the empty location that
    // starts no new read.
    SetSourceState(false, {});
    if (fileLocation.path.empty()) {
        UpdateFromMetadata(std::nullopt, setValues);
        return;
    }
    LOG(Corvanta::Logger::Debug, FileStreamModalControllerCategory, "Reading metadata for file at %s",
        fileLocation.path.c_str());
    SetSourceState(true, {});
    // Probing blocks on the disk or the network: it runs on the core's pool with its own copy of the
    // location, and the dialog takes the answer on its own thread.
    ThenOnThreadOf(this, Corvanta::Async::Run([location = fileLocation] {
                       // The worker touches only its copied location and this local answer, never
                       // the controller, so closing the dialog during a read leaves it nothing
                       // stale to use.
                       SourceRead answer;
                       answer.metadata = Corvanta::VideoFileMetadata::Read(location, true, nullptr, &answer.failure);
                       return answer;
                   }),
                   [this, setValues, read](const SourceRead &answer) {
                       // If read 1 is slow and the user picks another source, sourceReads becomes
                       // 2; when answer 1 arrives, 1 differs from 2 and it is ignored. The counter
                       // is raised and compared on the dialog's thread, so it needs no lock.
                       if (read == sourceReads)
                           OnVideoFileMetadataRead(answer, setValues);
                   });
}

void FileStreamModalController::SetSourceState(bool reading, const QString &problem)
{
    // Each value is stored before its signal, so a handler that reads it back sees the new one.
    // Unchanged values stay silent: a read begun after a finished one passes false, then true, and
    // emits ReadingSourceChanged once.
    if (reading != readingSource) {
        readingSource = reading;
        emit ReadingSourceChanged();
    }
    if (problem != sourceProblem) {
        sourceProblem = problem;
        emit SourceProblemChanged();
    }
}

void FileStreamModalController::OnVideoFileMetadataRead(const SourceRead &answer, bool setValues)
{
    const auto &metadata = answer.metadata;
    startStreamEnabled = metadata.has_value();
    emit StartStreamEnabledChanged();
    // Said in the dialog itself too: the toast may lie under the dialog.
    const QString reason = !answer.failure.empty() ? QString::fromStdString(answer.failure)
                           : isURL                 ? tr("no video could be read at this URL")
                                                   : tr("no video could be read from this file");
    // Reading ends here whether or not it succeeded. The reason prefers the probe's own words to
    // the general sentence, and a success stores an empty problem whatever the reason says.
    SetSourceState(false, metadata ? QString() : tr("Cannot stream this media: %1.").arg(reason));
    if (!metadata) {
        LOG(Corvanta::Logger::Warning, FileStreamModalControllerCategory, "No video could be read at %s",
            fileLocation.path.c_str());
        if (const auto shown = window.lock())
            shown->ShowToast(ToastRequest{Toast::Type::Error, {},
                                          tr("It looks like there's something wrong with the selected media. "
                                             "Please check and try again.")
                                              .toStdString(),
                                          false},
                             false);
    }
    // Called for a failed read too, so that the preview stops showing the previous source's
    // values.
    UpdateFromMetadata(metadata, setValues);
}

void FileStreamModalController::ShowInPreview(const std::optional<Corvanta::VideoFileMetadata> &metadata)
{
    if (!sourcePreview)
        return;
    // Zeros and a dash blank the preview, so that nothing from an earlier source stays on show.
    if (!metadata) {
        sourcePreview->SetResolution(0, 0);
        sourcePreview->SetFrameRate(0.0);
        sourcePreview->SetPixelFormatName(QStringLiteral("\u2013"));
        sourcePreview->SetDetectedColorCharacteristics({});
        sourcePreview->SetAudioSampleRate(0);
        sourcePreview->SetAudioChannelLayout(0);
        return;
    }
    sourcePreview->SetResolution(metadata->width, metadata->height);
    sourcePreview->SetFrameRate(metadata->frameRate);
    sourcePreview->SetPixelFormatName(QString::fromStdString(::StreamPixelFormatToString(metadata->pixelFormat)));
    sourcePreview->SetDetectedColorCharacteristics(metadata->colorCharacteristics);
    sourcePreview->SetAudioSampleRate(metadata->audioSampleRate);
    sourcePreview->SetAudioChannelLayout(static_cast<int>(metadata->audioChannelLayout));
}

int FileStreamModalController::NearestResolutionEntry(int width, int height) const
{
    // Fits the source into the box of each entry and keeps the entry whose fitted area comes
    // closest to the source's own. For a 1920x1080 source, a fit of 1280x720 is off by 2,073,600 -
    // 921,600 = 1,152,000, while a fit of 1920x1080 is off by 0 and wins. On a tie the earlier
    // entry stays, and 720 is the answer when no entry has a size.
    int best = 720;
    long long smallest = LLONG_MAX;
    // One factor is widened before multiplying, so the product is formed in 64 bits and a huge
    // frame cannot overflow int.
    const long long area = static_cast<long long>(width) * height;
    for (const auto *item : resolutionList) {
        const auto [boxWidth, boxHeight] = Corvanta::StreamUtils::GetDefaultDimensionsForResolution(item->GetValue());
        // The unnamed first entry has no size yet: it cannot stand for a resolution.
        if (boxWidth <= 0 || boxHeight <= 0)
            continue;
        const auto [scaledWidth, scaledHeight] =
            Corvanta::StreamUtils::ScaleResolutionProportionally(width, height, boxWidth, boxHeight);
        const long long difference = std::llabs(static_cast<long long>(scaledWidth) * scaledHeight - area);
        if (difference < smallest) {
            smallest = difference;
            best = item->GetValue();
        }
    }
    return best;
}

void FileStreamModalController::UpdateFromMetadata(const std::optional<Corvanta::VideoFileMetadata> &metadata,
                                                   bool setValues)
{
    // The preview follows every read, but a failed one stops right after it: the lists, the source
    // values and the user's choices remain those of the last good read.
    ShowInPreview(metadata);
    if (!metadata)
        return;

    if (!frameRateList.isEmpty()) {
        sourceFrameRate = metadata->frameRate;
        // Six significant digits keep the label short: 23.976024 shows as 23.976 and 25.0 as 25.
        // The entry itself carries 0, so the real rate has to be kept in sourceFrameRate.
        ReplaceFileDialogSourceEntry(frameRateList, QString::number(sourceFrameRate, 'g', 6), 0);
        emit FrameRateListChanged();
        // Announced even when the choice is the same, because the list entry it may refer to has
        // just been replaced. The blocks below do likewise.
        emit FrameRateChanged();
        if (setValues)
            SetFrameRateSelected(sourceFrameRate);
    }
    if (!resolutionList.isEmpty()) {
        // The source's default is an offered resolution and not its exact size, so an unusual
        // frame size still maps to something the dialog can select.
        sourceResolution = NearestResolutionEntry(metadata->width, metadata->height);
        ReplaceFileDialogSourceEntry(resolutionList, QString::fromStdString(ResolutionHeightToString(sourceResolution)),
                                     sourceResolution);
        emit ResolutionListChanged();
        emit ResolutionChanged();
        if (setValues)
            SetResolutionSelected(sourceResolution);
    }
    if (!pixelFormatList.isEmpty()) {
        const int format = static_cast<int>(metadata->pixelFormat);
        // The source's format is reduced to one of two defaults: 4 to 6 become 4, shown as 10-bit,
        // and every other value becomes 1, shown as 8-bit. A format of 5 thus gives 4, and 7 gives
        // 1.
        const bool deep = format >= 4 && format <= 6;
        sourcePixelFormat = deep ? 4 : 1;
        ReplaceFileDialogSourceEntry(pixelFormatList, deep ? QStringLiteral("10-bit 4:2:0") : QStringLiteral("8-bit 4:2:0"),
                                     sourcePixelFormat);
        emit PixelFormatListChanged();
        emit PixelFormatChanged();
        if (setValues)
            SetPixelFormatSelected(sourcePixelFormat);
    }
    if (setValues)
        SetEnableThreadloomScaling(metadata->hardwareDecoding);
    // Taken even when setValues is false: the saved settings hold no colour values, so a restored
    // dialog can get them only from the read.
    SetColorCharacteristics(metadata->colorCharacteristics);
    // Affects no choice in the dialog; execute passes it on in the telemetry event.
    hasAudio = metadata->hasAudio;
    if (!audioSampleRateList.isEmpty()) {
        sourceAudioSampleRate = metadata->audioSampleRate;
        ReplaceFileDialogSourceEntry(audioSampleRateList,
                                     StreamSettingsOptions::GetAudioSampleRateName(sourceAudioSampleRate),
                                     sourceAudioSampleRate);
        emit AudioSampleRateListChanged();
        emit AudioSampleRateSelectedChanged();
        if (setValues)
            SetAudioSampleRateSelected(sourceAudioSampleRate);
    }
    if (!audioChannelLayoutList.isEmpty()) {
        // Stored before StoreAudioChannelLayout is called, because that method translates -1 into
        // this field.
        sourceAudioChannelLayout = static_cast<int>(metadata->audioChannelLayout);
        ReplaceFileDialogSourceEntry(audioChannelLayoutList,
                                     StreamSettingsOptions::GetAudioChannelLayoutName(sourceAudioChannelLayout),
                                     sourceAudioChannelLayout);
        emit AudioChannelLayoutListChanged();
        emit AudioChannelLayoutSelectedChanged();
        if (setValues)
            StoreAudioChannelLayout(sourceAudioChannelLayout);
    }
    // The order matters. ApplySettingsEntity may have put a hold on a loaded bit rate, and the
    // default is applied while that hold still stands; lifting it first would let the default
    // replace the loaded rate. A read that sets values then releases the rate altogether.
    ApplyDefaultBitRate();
    HoldBitRate(false);
    if (setValues)
        ReleaseBitRate();
}

// Setters.

void FileStreamModalController::SetFileLocation(const QString &path, const QString &bookmark)
{
    const std::string newPath = path.toStdString();
    // Only the path is compared, so the same path with another bookmark changes nothing. No read
    // is started here either; the caller has to ask for one.
    if (newPath == fileLocation.path)
        return;
    fileLocation = {newPath, bookmark.toStdString()};
    // Comes after the assignment because it works on the new location. A URL gets no bookmark of
    // its own, and its saved settings hold an empty one.
    if (!isURL)
        fileLocation.Bookmark();
    emit FileLocationChanged();
}

void FileStreamModalController::SetAudioSampleRateSelected(int rate)
{
    // Ignoring an equal value keeps a two-way QML binding from echoing back. Any other rate is
    // accepted, since a source may have one besides 44100 and 48000, which the first entry then
    // offers.
    if (rate == audioSampleRate)
        return;
    audioSampleRate = rate;
    emit AudioSampleRateSelectedChanged();
}

void FileStreamModalController::StoreAudioChannelLayout(int layout)
{
    // With a source layout of 2, a request for -1 stores 2. The base class thus receives the
    // source's layout itself and not the marker.
    StreamSettingsController::StoreAudioChannelLayout(layout == -1 ? sourceAudioChannelLayout : layout);
}

void FileStreamModalController::SetPlaybackPrivilegesSelected(int privileges)
{
    // QML can write any integer here, such as the -1 of a list without a selection; such a value
    // leaves the current choice alone.
    if (privileges == 0 || privileges == 1)
        SetPlaybackPrivileges(privileges);
}

void FileStreamModalController::SetPlaybackPrivileges(int privileges)
{
    if (privileges == playbackPrivileges)
        return;
    playbackPrivileges = privileges;
    emit PlaybackPrivilegesSelectedChanged();
}

QString FileStreamModalController::GetURLHelpArticleLink() const
{
    return BuildHelpCenterLink().toString() + QStringLiteral("/articles/7866212904211");
}

// Start, reset, close.

std::string FileStreamModalController::StreamDisplayName() const
{
    // A given display name wins over the name derived from the location. The result names the
    // source in telemetry, while the stream itself receives displayName as it stands.
    return displayName.empty() ? Corvanta::FileLocationName(fileLocation.path, isURL) : displayName;
}

void FileStreamModalController::execute()
{
    // The QML button is not relied on: without a location there is nothing to start, report or
    // save.
    if (fileLocation.path.empty())
        return;
    Corvanta::FileStreamParameters parameters;
    parameters.isUrl = isURL ? 1 : 0;
    parameters.location = fileLocation;
    parameters.streamName = displayName;
    // The user's scaling choice travels here, and the media field of the same name stays false
    // below. Telemetry reads this one as well.
    parameters.threadloomScaling = GetEnableThreadloomScaling();
    parameters.loop = false;
    parameters.playbackControlPrivileges = playbackPrivileges;
    auto &media = parameters.media;
    media.resolution = static_cast<Corvanta::StreamVideoResolution>(GetResolutionSelected());
    media.frameRate = GetFrameRateSelected();
    media.pixelFormat = static_cast<Corvanta::StreamPixelFormat>(GetPixelFormatSelected());
    media.colorCharacteristics = GetColorCharacteristics();
    media.allowApproximateGamma = false;
    media.threadloomScaling = false;
    media.qualityEnhancement = false;
    media.audioSampleRate = audioSampleRate;
    media.channelLayout = static_cast<Corvanta::StreamAudioChannelLayout>(GetAudioChannelLayoutSelected());
    media.audioDelayMs = 0;
    media.audioLossless = false;
    // The dialog counts in thousands of bits per second and the stream in bits, so 5000 is sent as
    // 5,000,000. The event below copies the converted values.
    media.minimumBitRate = GetMinBitRate() * 1000;
    media.bitRate = GetBitRate() * 1000;
    const std::string streamId = StartDialogStream(window, Corvanta::FileStreamSettings(parameters));

    const std::string name = StreamDisplayName();
    Corvanta::Mixpanel::ContentStreamStartInfo event;
    // If the room has gone, the event is still sent, with its room id left as constructed.
    if (const auto liveRoom = room.lock())
        event.roomId = liveRoom->GetRoomId();
    event.streamId = streamId;
    event.streamType = isURL ? Corvanta::StreamType::URL : Corvanta::StreamType::File;
    event.minBitRate = media.minimumBitRate;
    event.maxBitRate = media.bitRate;
    event.hasVideo = true;
    // Picture and sound come from the same source, so both carry the same name.
    event.videoSourceName = name;
    event.videoHeight = static_cast<int>(media.resolution);
    event.frameRate = media.frameRate;
    event.pixelFormat = media.pixelFormat;
    event.colorCharacteristics = media.colorCharacteristics;
    event.hasAudio = hasAudio;
    event.audioSourceName = name;
    event.audioChannelLayout = media.channelLayout;
    event.audioSampleRate = audioSampleRate;
    event.fileDecodeHardwareAcceleration = parameters.threadloomScaling;
    Corvanta::TelemetryService::Instance()->Track(Corvanta::Mixpanel::ContentStreamStartEvent(event));

    // The empty path stands for the last-used settings, which componentComplete restores at the
    // next opening. An early return above leaves them as they were.
    SaveSettings({});
}

void FileStreamModalController::resetSettings()
{
    // Released first so that the default applied at the end is not kept out by a rate the user or
    // a settings file set. That default comes last, once the other choices are back, as it does in
    // UpdateFromMetadata.
    ReleaseBitRate();
    SetFrameRateSelected(sourceFrameRate);
    SetResolutionSelected(sourceResolution);
    SetPixelFormatSelected(sourcePixelFormat);
    SetAudioSampleRateSelected(sourceAudioSampleRate);
    StoreAudioChannelLayout(sourceAudioChannelLayout);
    // 1 is "All participants". In a stream-only room the choice is left untouched, both here and
    // when settings are loaded.
    if (!IsStreamOnlyMode())
        SetPlaybackPrivileges(1);
    ApplyDefaultBitRate();
}

void FileStreamModalController::closeModal()
{
    // The room owns the list of open dialogs, so closing goes through it. Once the room has gone
    // the call does nothing.
    if (const auto liveRoom = room.lock())
        liveRoom->GetDialogs().CloseFileStreamModal();
}
