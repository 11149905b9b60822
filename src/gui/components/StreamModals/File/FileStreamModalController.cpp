#include "FileStreamModalController.h"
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

QList<OptionItem *> FileDialogNamedOptions(const QList<int> &values, QString (*name)(int))
{
    StreamSettingsOptions::Entries entries{{QStringLiteral("Default for source"), 0}};
    for (const int value : values)
        entries.push_back({name(value), value});
    return StreamSettingsOptions::MakeOptionItems(std::move(entries));
}

// The first entry names what the source itself has; the entries after it never change.
void ReplaceFileDialogSourceEntry(OptionList &list, const QString &shown, int value)
{
    list.ReplaceAt(0, new OptionItem(QStringLiteral("Default for source (%1)").arg(shown), value, true));
}

} // namespace

FileStreamModalController::FileStreamModalController(QQuickItem *parent) : QQuickItem(parent)
{
    resolutionList = StreamSettingsOptions::GetResolutionOptions(true);
    frameRateList = StreamSettingsOptions::GetFrameRateOptions(true);
    pixelFormatList = StreamSettingsOptions::GetPixelFormatOptions(true);
    audioChannelLayoutList =
        FileDialogNamedOptions({1, 2, 6, 8}, &StreamSettingsOptions::GetAudioChannelLayoutName);
    audioSampleRateList = FileDialogNamedOptions({44100, 48000}, &StreamSettingsOptions::GetAudioSampleRateName);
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
            controller.Bind(window, room, isURL, displayFileName, location, displayName);
        });
}

void FileStreamModalController::Bind(std::weak_ptr<ViewContext> mainWindow, std::weak_ptr<LiveRoom> liveRoom,
                                     bool url, bool showName, const std::string &location, const std::string &name)
{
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
    QQuickItem::componentComplete();
    sourcePreview = qobject_cast<SourcePreview *>(FindNamedItem(this, QStringLiteral("sourcePreview")));
    if (sourcePreview)
        sourcePreview->Initialize(SceneWindowOf(window));
    if (displayFileName) {
        if (QQuickItem *input = FindNamedItem(this, QStringLiteral("urlFileInput")))
            input->setProperty("text", QString::fromStdString(displayName));
        readVideoFileMetadata(true);
    } else {
        LoadSettings({});
        // The restored choices stand; the probe only names the source's own values.
        readVideoFileMetadata(false);
    }
    emit FileLocationChanged();
    emit StartStreamEnabledChanged();
    emit ResolutionChanged();
    emit FrameRateChanged();
    emit PixelFormatChanged();
    emit EnableThreadloomScalingChanged();
    emit BitRateChanged();
    emit AudioChannelLayoutSelectedChanged();
    emit AudioSampleRateSelectedChanged();
    emit PlaybackPrivilegesSelectedChanged();
}

bool FileStreamModalController::IsStreamOnlyMode() const
{
    const auto liveRoom = room.lock();
    return liveRoom && liveRoom->GetDetails().GetRoomMode() == RoomMode::StreamOnly;
}

// Probing.

void FileStreamModalController::readVideoFileMetadata(bool setValues)
{
    // An answer still on its way is for a location the user has left: only the latest read counts.
    const int read = ++sourceReads;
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
                       SourceRead answer;
                       answer.metadata = Corvanta::VideoFileMetadata::Read(location, true, nullptr, &answer.failure);
                       return answer;
                   }),
                   [this, setValues, read](const SourceRead &answer) {
                       if (read == sourceReads)
                           OnVideoFileMetadataRead(answer, setValues);
                   });
}

void FileStreamModalController::SetSourceState(bool reading, const QString &problem)
{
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
    UpdateFromMetadata(metadata, setValues);
}

void FileStreamModalController::ShowInPreview(const std::optional<Corvanta::VideoFileMetadata> &metadata)
{
    if (!sourcePreview)
        return;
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
    int best = 720;
    long long smallest = LLONG_MAX;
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
    ShowInPreview(metadata);
    if (!metadata)
        return;

    if (!frameRateList.isEmpty()) {
        sourceFrameRate = metadata->frameRate;
        ReplaceFileDialogSourceEntry(frameRateList, QString::number(sourceFrameRate, 'g', 6), 0);
        emit FrameRateListChanged();
        emit FrameRateChanged();
        if (setValues)
            SetFrameRateSelected(sourceFrameRate);
    }
    if (!resolutionList.isEmpty()) {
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
        SetThreadloomScalingEnabled(metadata->hardwareDecoding);
    SetColorCharacteristics(metadata->colorCharacteristics);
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
        sourceAudioChannelLayout = static_cast<int>(metadata->audioChannelLayout);
        ReplaceFileDialogSourceEntry(audioChannelLayoutList,
                                     StreamSettingsOptions::GetAudioChannelLayoutName(sourceAudioChannelLayout),
                                     sourceAudioChannelLayout);
        emit AudioChannelLayoutListChanged();
        emit AudioChannelLayoutSelectedChanged();
        if (setValues)
            SetAudioChannelLayout(sourceAudioChannelLayout);
    }
    if (!bitRateSetByUser)
        UpdateDefaultBitRate();
    settingsImported = false;
    if (setValues)
        bitRateSetByUser = false;
}

// Setters.

void FileStreamModalController::SetFileLocation(const QString &path, const QString &bookmark)
{
    const std::string newPath = path.toStdString();
    if (newPath == fileLocation.path)
        return;
    fileLocation = {newPath, bookmark.toStdString()};
    if (!isURL)
        fileLocation.Bookmark();
    emit FileLocationChanged();
}

void FileStreamModalController::SetResolutionSelected(int value)
{
    if (value == resolution)
        return;
    resolution = value;
    if (!bitRateSetByUser)
        UpdateDefaultBitRate();
    emit ResolutionChanged();
}

void FileStreamModalController::SetFrameRateSelected(double value)
{
    if (value == frameRate)
        return;
    frameRate = std::clamp(value, 0.0, 60.0);
    emit FrameRateChanged();
}

QString FileStreamModalController::GetFrameRateSelectedString() const
{
    const double shown = frameRate == 0 ? sourceFrameRate : frameRate;
    const QString twoDecimals = QString::number(shown, 'f', 2);
    const QString shortest = QString::number(shown, 'f', QLocale::FloatingPointShortest);
    return twoDecimals.size() < shortest.size() ? twoDecimals : shortest;
}

void FileStreamModalController::SetPixelFormatSelected(int value)
{
    if (value == GetPixelFormatSelected())
        return;
    pixelFormat = static_cast<Corvanta::StreamPixelFormat>(value);
    if (!bitRateSetByUser)
        UpdateDefaultBitRate();
    emit PixelFormatChanged();
}

void FileStreamModalController::SetThreadloomScalingEnabled(bool enabled)
{
    if (enabled == hardwareDecoding)
        return;
    hardwareDecoding = enabled;
    emit EnableThreadloomScalingChanged();
}

void FileStreamModalController::SetAudioSampleRateSelected(int rate)
{
    if (rate == audioSampleRate)
        return;
    audioSampleRate = rate;
    emit AudioSampleRateSelectedChanged();
}

void FileStreamModalController::SetAudioChannelLayoutSelected(int layout)
{
    static const QList<int> accepted{-1, 0, 1, 2, 6, 8};
    if (accepted.contains(layout))
        SetAudioChannelLayout(layout);
}

void FileStreamModalController::SetAudioChannelLayout(int layout)
{
    const int stored = layout == -1 ? sourceAudioChannelLayout : layout;
    if (stored == audioChannelLayout)
        return;
    audioChannelLayout = stored;
    emit AudioChannelLayoutSelectedChanged();
}

void FileStreamModalController::SetBitRateFromUser(int kbps)
{
    bitRateSetByUser = true;
    SetBitRate(kbps);
}

void FileStreamModalController::SetBitRate(int kbps)
{
    if (kbps == bitRate)
        return;
    // An imported bit rate holds until the next probe, unless the user types another.
    if (settingsImported && !bitRateSetByUser)
        return;
    bitRate = std::clamp(kbps, GetMinBitRate(), GetMaxBitRate());
    emit BitRateChanged();
}

void FileStreamModalController::UpdateDefaultBitRate()
{
    SetBitRate(Corvanta::StreamUtils::GetDefaultBitRateForFormat(pixelFormat, resolution));
}

int FileStreamModalController::GetMinBitRate() const
{
    return StreamSettingsOptions::GetMinBitRate();
}

int FileStreamModalController::GetMaxBitRate() const
{
    return StreamSettingsOptions::GetMaxBitRate();
}

void FileStreamModalController::SetPlaybackPrivilegesSelected(int privileges)
{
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

void FileStreamModalController::SetColorCharacteristics(const Corvanta::VideoColorCharacteristics &colour)
{
    if (!(colour == colorCharacteristics))
        colorCharacteristics = colour;
}

QString FileStreamModalController::GetURLHelpArticleLink() const
{
    return BuildHelpCenterLink().toString() + QStringLiteral("/articles/7866212904211");
}

bool FileStreamModalController::HasEntryWithValue(const QList<OptionItem *> &list, int value) const
{
    return std::any_of(list.begin(), list.end(), [value](const OptionItem *item) { return item->GetValue() == value; });
}

// Start, reset, close.

std::string FileStreamModalController::StreamDisplayName() const
{
    return displayName.empty() ? Corvanta::FileLocationName(fileLocation.path, isURL) : displayName;
}

void FileStreamModalController::execute()
{
    if (fileLocation.path.empty())
        return;
    Corvanta::FileStreamParameters parameters;
    parameters.isUrl = isURL ? 1 : 0;
    parameters.location = fileLocation;
    parameters.streamName = displayName;
    parameters.threadloomScaling = hardwareDecoding;
    parameters.loop = false;
    parameters.playbackControlPrivileges = playbackPrivileges;
    auto &media = parameters.media;
    media.resolution = static_cast<Corvanta::StreamVideoResolution>(resolution);
    media.frameRate = frameRate;
    media.pixelFormat = pixelFormat;
    media.colorCharacteristics = colorCharacteristics;
    media.allowApproximateGamma = false;
    media.threadloomScaling = false;
    media.qualityEnhancement = false;
    media.audioSampleRate = audioSampleRate;
    media.channelLayout = static_cast<Corvanta::StreamAudioChannelLayout>(audioChannelLayout);
    media.audioDelayMs = 0;
    media.audioLossless = false;
    media.minimumBitRate = GetMinBitRate() * 1000;
    media.bitRate = bitRate * 1000;
    std::string streamId;
    Corvanta::VideoRoom::Instance()->StartOutgoingStream(Corvanta::FileStreamSettings(parameters), streamId);

    const std::string name = StreamDisplayName();
    Corvanta::Mixpanel::ContentStreamStartInfo event;
    if (const auto liveRoom = room.lock())
        event.roomId = liveRoom->GetRoomId();
    event.streamId = streamId;
    event.streamType = isURL ? Corvanta::StreamType::URL : Corvanta::StreamType::File;
    event.minBitRate = media.minimumBitRate;
    event.maxBitRate = media.bitRate;
    event.hasVideo = true;
    event.videoSourceName = name;
    event.videoHeight = static_cast<int>(resolution);
    event.frameRate = frameRate;
    event.pixelFormat = static_cast<Corvanta::StreamPixelFormat>(pixelFormat);
    event.colorCharacteristics = colorCharacteristics;
    event.hasAudio = hasAudio;
    event.audioSourceName = name;
    event.audioChannelLayout = static_cast<Corvanta::StreamAudioChannelLayout>(audioChannelLayout);
    event.audioSampleRate = audioSampleRate;
    event.fileDecodeHardwareAcceleration = hardwareDecoding;
    Corvanta::TelemetryService::Instance()->Track(Corvanta::Mixpanel::ContentStreamStartEvent(event));

    SaveSettings({});
}

void FileStreamModalController::resetSettings()
{
    settingsImported = false;
    bitRateSetByUser = false;
    SetFrameRateSelected(sourceFrameRate);
    SetResolutionSelected(sourceResolution);
    SetPixelFormatSelected(sourcePixelFormat);
    SetAudioSampleRateSelected(sourceAudioSampleRate);
    SetAudioChannelLayout(sourceAudioChannelLayout);
    if (!IsStreamOnlyMode())
        SetPlaybackPrivileges(1);
    UpdateDefaultBitRate();
}

void FileStreamModalController::closeModal()
{
    if (const auto liveRoom = room.lock())
        liveRoom->GetDialogs().CloseFileStreamModal();
}
