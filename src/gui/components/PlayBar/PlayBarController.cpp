#include "PlayBarController.h"

#include "PlayBarFormat.h"
#include "assetlibrary/DAMSidecarPlaybackManager.h"
#include "assetlibrary/LodestarPlaybackManager.h"
#include "assetlibrary/SharedPlaybackManager.h"
#include "components/VideoFrame/VideoFrameController.h"
#include "room/StreamItem.h"
#include "room/StreamRoom.h"
#include "utils/CallbackLink.h"
#include "utils/ThreadHandOff.h"

#include <Corvanta/AudioUtils.h>
#include <Corvanta/IncomingStreamManager.h>
#include <Corvanta/Logger.h>
#include <Corvanta/OutgoingStreamManager.h>
#include <Corvanta/VideoRoom.h>

#include <QTimerEvent>

#include <cmath>

namespace {

constexpr auto PlayBarControllerCategory = "PlayBar";
constexpr int PollIntervalMs = 30;
constexpr int StatusIntervalMs = 250;

// Streams with a timeline of their own.
bool IsPlayable(Corvanta::StreamType type)
{
    return type == Corvanta::StreamType::DAM || type == Corvanta::StreamType::File
           || type == Corvanta::StreamType::URL;
}

bool IsOutgoing(const StreamItem &stream)
{
    return stream.GetStreamDirection() == Corvanta::StreamDirection::Outgoing;
}

} // namespace

PlayBarController::PlayBarController(QQuickItem *parent)
    : QQuickItem(parent), levelLink(std::make_shared<CallbackLink<PlayBarController>>(this))
{
    // The meter's callback runs on a core thread and may outlive the controller.
    levelCallback = [link = levelLink](const std::vector<double> &levels, double floor, double top) {
        link->With([levels = PlayBarFormat::NormalisedLevels(levels, floor, top)](PlayBarController &controller) {
            RunOnThreadOf(&controller, [target = &controller, levels] { target->StoreAudioLevels(levels); });
        });
    };
    pollTimer = startTimer(PollIntervalMs, Qt::CoarseTimer);
    statusTimer = startTimer(StatusIntervalMs, Qt::CoarseTimer);
}

PlayBarController::~PlayBarController()
{
    killTimer(pollTimer);
    killTimer(statusTimer);
    levelLink->Clear();
    std::lock_guard hold(lock);
    if (!meterSubscriptionId.empty() && !streamId.empty())
        EndMeterSubscription(streamId);
}

template<typename T, typename Signal>
void PlayBarController::Store(T &field, const T &value, Signal signal)
{
    if (field == value)
        return;
    field = value;
    emit(this->*signal)();
}

void PlayBarController::componentComplete()
{
    QQuickItem::componentComplete();
    if (const auto parent = parentItem())
        previewSurface = parent->findChild<VideoFrameController *>(QStringLiteral("videoFramePreviewController"));
}

void PlayBarController::timerEvent(QTimerEvent *event)
{
    QQuickItem::timerEvent(event);
    if (event->timerId() == pollTimer)
        Poll();
    else if (event->timerId() == statusTimer)
        RefreshPlaybackStatus();
}

void PlayBarController::SetWindow(VulkanWindow *window)
{
    if (previewSurface)
        previewSurface->AttachToWindow(window, false);
}

void PlayBarController::SetStreamRoom(std::weak_ptr<StreamRoom> value)
{
    room = std::move(value);
    emit CanExportNextFrameChanged();
}

std::shared_ptr<StreamItem> PlayBarController::GetActiveStream() const
{
    std::lock_guard hold(lock);
    return stream;
}

std::shared_ptr<SharedPlaybackManagerInterface> PlayBarController::FindPlaybackManager() const
{
    std::lock_guard hold(lock);
    if (!stream)
        return nullptr;
    const auto locked = room.lock();
    if (!locked)
        return nullptr;
    switch (stream->GetStreamType()) {
    case Corvanta::StreamType::DAM:
        return locked->GetDAMSidecarPlaybackManager();
    case Corvanta::StreamType::Lodestar:
        return locked->GetLodestarPlaybackManager();
    default:
        return locked->GetSharedPlaybackManager();
    }
}

void PlayBarController::EndMeterSubscription(const std::string &oldStreamId)
{
    const auto engine = Corvanta::VideoRoom::Instance();
    if (const auto outgoing = engine->GetOutgoingStreamManager())
        outgoing->UnsubscribeFromAudioMeter(oldStreamId, meterSubscriptionId);
    if (const auto incoming = engine->GetIncomingStreamManager())
        incoming->UnsubscribeFromAudioMeter(oldStreamId, meterSubscriptionId);
}

void PlayBarController::SetStream(const std::shared_ptr<StreamItem> &value)
{
    const auto locked = room.lock();
    if (!locked)
        return;
    std::lock_guard hold(lock);
    if (value == stream)
        return;
    const std::string oldStreamId = std::exchange(streamId, std::string());
    if (stream)
        disconnect(stream.get(), nullptr, this, nullptr);
    stream = value;
    if (!meterSubscriptionId.empty()) {
        if (!oldStreamId.empty())
            EndMeterSubscription(oldStreamId);
        meterSubscriptionId.clear();
    }
    BindStream(value);
}

void PlayBarController::BindStream(const std::shared_ptr<StreamItem> &value)
{
    if (!value || value->IsParticipant()) {
        Store(playBarVisible, false, &PlayBarController::PlayBarVisibleChanged);
        Store(streamName, QString(), &PlayBarController::StreamNameChanged);
        Store(playbackControlsVisible, false, &PlayBarController::PlaybackControlsVisibleChanged);
        Store(currentTimeVisible, false, &PlayBarController::CurrentTimeVisibleChanged);
        Store(audioLevelsVisible, false, &PlayBarController::AudioLevelsVisibleChanged);
        Store(audioLossless, false, &PlayBarController::IsAudioLosslessChanged);
        Store(volumeControlVisible, false, &PlayBarController::VolumeControlVisibleChanged);
        Store(volumeControlEnabled, false, &PlayBarController::VolumeControlEnabledChanged);
        Store(metadataButtonVisible, false, &PlayBarController::MetadataButtonVisibleChanged);
        return;
    }
    const auto locked = room.lock();
    const auto identifier = value->GetStreamIdentifier();
    const bool playable = IsPlayable(value->GetStreamType());
    const bool outgoing = IsOutgoing(*value);
    streamId = identifier.ToString(true);
    Store(streamName, value->GetSourceName(), &PlayBarController::StreamNameChanged);
    Store(playbackControlsVisible, playable, &PlayBarController::PlaybackControlsVisibleChanged);
    Store(currentTimeVisible, playable, &PlayBarController::CurrentTimeVisibleChanged);
    StoreAudioLevels({});
    Store(audioLevelsVisible, value->HasAudioSource(), &PlayBarController::AudioLevelsVisibleChanged);
    Store(audioLossless, value->IsAudioLossless(), &PlayBarController::IsAudioLosslessChanged);
    Store(volumeControlVisible, outgoing || playable, &PlayBarController::VolumeControlVisibleChanged);
    const bool own = playable && locked && identifier.GetOwnerID() == locked->GetUserId();
    Store(volumeControlEnabled, outgoing || own, &PlayBarController::VolumeControlEnabledChanged);

    const auto engine = Corvanta::VideoRoom::Instance();
    if (outgoing) {
        if (const auto manager = engine->GetOutgoingStreamManager())
            meterSubscriptionId = manager->SubscribeToAudioMeter(streamId, levelCallback);
    } else if (value->GetStreamDirection() == Corvanta::StreamDirection::Incoming) {
        if (const auto manager = engine->GetIncomingStreamManager())
            meterSubscriptionId = manager->SubscribeToAudioMeter(streamId, levelCallback);
    }
    if (meterSubscriptionId.empty())
        LOG(Corvanta::Logger::Warning, PlayBarControllerCategory, "Failed to subscribe to stream audio level meter");

    Store(metadataButtonVisible, true, &PlayBarController::MetadataButtonVisibleChanged);
    // A shared file's record holds what its capture said at the last status: read it afresh first.
    RefreshPlaybackStatus();
    Poll();
    Store(playBarVisible, true, &PlayBarController::PlayBarVisibleChanged);
    lastPreviewTimeMs = -1;
    connect(value.get(), &StreamItem::IsPoppedOutChanged, this, [this, weak = std::weak_ptr(value)] {
        if (const auto bound = weak.lock())
            SetPlayBarPoppedOut(bound->IsPoppedOut());
    });
}

void PlayBarController::Poll()
{
    std::lock_guard hold(lock);
    const auto manager = FindPlaybackManager();
    const auto locked = room.lock();
    if (!manager || !locked)
        return;
    Store(streamName, stream->GetSourceName(), &PlayBarController::StreamNameChanged);
    Store(audioLossless, stream->IsAudioLossless(), &PlayBarController::IsAudioLosslessChanged);
    if (const auto info = manager->GetPlaybackInfo(streamId))
        ApplyPlaybackInfo(*stream, *locked, *info);
}

void PlayBarController::ApplyPlaybackInfo(const StreamItem &bound, const StreamRoom &locked, const PlaybackInfo &info)
{
    SetTotalTimeMs(info.duration);
    SetCurrentTimeMs(info.progress);
    Store(paused, info.isPaused, &PlayBarController::IsPausedChanged);

    const auto type = bound.GetStreamType();
    const bool outgoing = IsOutgoing(bound);
    const bool granted = outgoing || type == Corvanta::StreamType::DAM ||
                         info.privileges == Corvanta::PlaybackControlPrivileges::AllParticipants;
    const auto mode = locked.GetRoomMode();
    const bool controlMode = mode != RoomMode::ViewOnly && mode != RoomMode::Recording;
    Store(canControlPlayback, controlMode && granted, &PlayBarController::CanControlPlaybackChanged);

    const bool timeline = IsPlayable(type) && info.duration > 0;
    Store(playbackControlsVisible, timeline, &PlayBarController::PlaybackControlsVisibleChanged);
    Store(currentTimeVisible, timeline, &PlayBarController::CurrentTimeVisibleChanged);
    if (info.volume >= 0)
        Store(currentVolume, info.volume, &PlayBarController::CurrentVolumeChanged);
    const bool own = IsPlayable(type) && bound.GetStreamIdentifier().GetOwnerID() == locked.GetUserId();
    Store(volumeControlEnabled, granted || own, &PlayBarController::VolumeControlEnabledChanged);
    if (type == Corvanta::StreamType::DAM)
        Store(buffering, info.isBuffering, &PlayBarController::IsBufferingChanged);
}

void PlayBarController::RefreshPlaybackStatus()
{
    const auto locked = room.lock();
    if (const auto manager = locked ? locked->GetSharedPlaybackManager() : nullptr)
        manager->UpdatePlaybackStatus();
}

void PlayBarController::StoreAudioLevels(const QList<double> &levels)
{
    if (PlayBarFormat::MergeLevels(audioLevels, levels))
        emit AudioLevelsChanged();
}

void PlayBarController::SetCurrentTimeMs(int64_t ms)
{
    if (ms == currentTimeMs)
        return;
    currentTimeMs = ms;
    emit CurrentTimeChanged();
    UpdateVideoProgress();
}

void PlayBarController::SetTotalTimeMs(int64_t ms)
{
    if (ms == totalTimeMs)
        return;
    totalTimeMs = ms;
    emit TotalTimeChanged();
    UpdateVideoProgress();
}

void PlayBarController::UpdateVideoProgress()
{
    const double progress = currentTimeMs > 0 && totalTimeMs > 0
                                ? static_cast<double>(currentTimeMs) / static_cast<double>(totalTimeMs)
                                : 0.0;
    Store(videoProgress, progress, &PlayBarController::VideoProgressChanged);
}

QString PlayBarController::GetCurrentTime() const
{
    return PlayBarFormat::TimeText(currentTimeMs);
}

QString PlayBarController::GetTotalTime() const
{
    return PlayBarFormat::TimeText(totalTimeMs);
}

double PlayBarController::GetDefaultVolumePosition() const
{
    return Corvanta::AudioUtils::GetDefaultVolumePosition();
}

QString PlayBarController::GetCurrentVolumeDB() const
{
    return PlayBarFormat::DecibelText(Corvanta::AudioUtils::ConvertVolumePositionToDB(currentVolume));
}

void PlayBarController::SetIsFullScreen(bool value)
{
    if (value == fullScreen)
        return;
    fullScreen = value;
    emit FullScreenChanged(value);
}

void PlayBarController::SetPlayBarPoppedOut(bool value)
{
    Store(playBarPoppedOut, value, &PlayBarController::PlayBarPoppedOutChanged);
}

void PlayBarController::SetHasPreview(bool value)
{
    Store(hasPreview, value, &PlayBarController::HasPreviewChanged);
}

void PlayBarController::SetPreviewLoading(bool value)
{
    Store(previewLoading, value, &PlayBarController::IsPreviewLoadingChanged);
}

void PlayBarController::SetPreviewProgress(double progress)
{
    std::string id;
    std::shared_ptr<SharedPlaybackManagerInterface> manager;
    {
        std::lock_guard hold(lock);
        if (!previewSurface || !stream) {
            SetHasPreview(false);
            return;
        }
        manager = FindPlaybackManager();
        id = streamId;
    }
    if (!manager)
        return;
    const int64_t time = PlayBarFormat::TimeAtProgress(totalTimeMs, progress);
    if (time == lastPreviewTimeMs)
        return;
    previewProgress = progress;
    lastPreviewTimeMs = time;
    std::shared_ptr<Corvanta::VideoFrameBuffer> frame;
    bool loading = false;
    manager->GetPreviewFrame(id, time, frame, loading);
    if (previewSurface)
        previewSurface->SetFrame(frame);
    SetPreviewLoading(loading);
    SetHasPreview(loading || frame);
    emit PreviewProgressChanged();
}

void PlayBarController::HandleStreamRemoved(const std::string &removedId)
{
    const auto locked = room.lock();
    if (!locked)
        return;
    std::lock_guard hold(lock);
    if (const auto manager = locked->GetSharedPlaybackManager())
        manager->RemovePlaybackStream(removedId);
    if (stream && streamId == removedId) {
        SetStream(nullptr);
        emit streamRemoved();
    }
}

void PlayBarController::activeStreamPlay()
{
    std::lock_guard hold(lock);
    if (const auto manager = FindPlaybackManager())
        manager->Play(streamId);
}

void PlayBarController::activeStreamPause()
{
    std::lock_guard hold(lock);
    if (const auto manager = FindPlaybackManager())
        manager->Pause(streamId);
}

void PlayBarController::activeStreamNextFrame()
{
    std::lock_guard hold(lock);
    if (const auto manager = FindPlaybackManager())
        manager->Seek(streamId, 1, true);
}

void PlayBarController::activeStreamPrevFrame()
{
    std::lock_guard hold(lock);
    if (const auto manager = FindPlaybackManager())
        manager->Seek(streamId, -1, true);
}

void PlayBarController::activeStreamSeek(double progress)
{
    std::lock_guard hold(lock);
    if (const auto manager = FindPlaybackManager())
        manager->Seek(streamId, PlayBarFormat::TimeAtProgress(totalTimeMs, progress), false);
}

void PlayBarController::activeStreamSetVolume(double volume)
{
    std::lock_guard hold(lock);
    if (const auto manager = FindPlaybackManager())
        manager->SetVolume(streamId, volume);
}

QString PlayBarController::getTimeForProgress(double progress) const
{
    return PlayBarFormat::TimeText(PlayBarFormat::TimeAtProgress(totalTimeMs, progress));
}

// Exporting frames is not offered: `canExportNextFrame` is always false.
void PlayBarController::exportNextFrame() {}
