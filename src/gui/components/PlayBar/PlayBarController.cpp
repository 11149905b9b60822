#include "PlayBarController.h"

#include "PlayBarFormat.h"
#include "PlayBarPlayback.h"
#include "assetlibrary/SharedPlaybackManager.h"
#include "room/StreamItem.h"
#include "room/StreamRoom.h"

#include <Corvanta/AudioUtils.h>
#include <Corvanta/Logger.h>

#include <QTimerEvent>

#include <cmath>

namespace {

constexpr auto PlayBarControllerCategory = "PlayBar";
constexpr int PollIntervalMs = 30;
constexpr int StatusIntervalMs = 250;

using PlayBarPlayback::IsPlayable;

bool IsOutgoing(const StreamItem &stream)
{
    return stream.GetStreamDirection() == Corvanta::StreamDirection::Outgoing;
}

} // namespace

PlayBarController::PlayBarController(QQuickItem *parent) : QQuickItem(parent)
{
    connect(&audioMeter, &PlayBarAudioMeter::LevelsChanged, this, &PlayBarController::AudioLevelsChanged);
    connect(&preview, &PlayBarPreview::HasPreviewChanged, this, &PlayBarController::HasPreviewChanged);
    connect(&preview, &PlayBarPreview::LoadingChanged, this, &PlayBarController::IsPreviewLoadingChanged);
    connect(&preview, &PlayBarPreview::ProgressChanged, this, &PlayBarController::PreviewProgressChanged);
    pollTimer = startTimer(PollIntervalMs, Qt::CoarseTimer);
    statusTimer = startTimer(StatusIntervalMs, Qt::CoarseTimer);
}

PlayBarController::~PlayBarController()
{
    killTimer(pollTimer);
    killTimer(statusTimer);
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
    preview.FindSurface(*this);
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
    preview.AttachToWindow(window);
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
    const auto locked = stream ? room.lock() : nullptr;
    return locked ? PlayBarPlayback::ManagerFor(*locked, stream->GetStreamType()) : nullptr;
}

void PlayBarController::SetStream(const std::shared_ptr<StreamItem> &value)
{
    const auto locked = room.lock();
    if (!locked)
        return;
    std::lock_guard hold(lock);
    if (value == stream)
        return;
    streamId.clear();
    if (stream)
        disconnect(stream.get(), nullptr, this, nullptr);
    stream = value;
    audioMeter.Unsubscribe();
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
    audioMeter.Clear();
    Store(audioLevelsVisible, value->HasAudioSource(), &PlayBarController::AudioLevelsVisibleChanged);
    Store(audioLossless, value->IsAudioLossless(), &PlayBarController::IsAudioLosslessChanged);
    Store(volumeControlVisible, outgoing || playable, &PlayBarController::VolumeControlVisibleChanged);
    const bool own = locked && PlayBarPlayback::IsOwnPlayable(*value, *locked);
    Store(volumeControlEnabled, outgoing || own, &PlayBarController::VolumeControlEnabledChanged);

    if (!audioMeter.Subscribe(streamId, value->GetStreamDirection()))
        LOG(Corvanta::Logger::Warning, PlayBarControllerCategory, "Failed to subscribe to stream audio level meter");

    Store(metadataButtonVisible, true, &PlayBarController::MetadataButtonVisibleChanged);
    // A shared file's record holds what its capture said at the last status: read it afresh first.
    RefreshPlaybackStatus();
    Poll();
    Store(playBarVisible, true, &PlayBarController::PlayBarVisibleChanged);
    preview.Forget();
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
    const auto controls = PlayBarPlayback::ControlsFor(bound, locked, info);
    Store(canControlPlayback, controls.canControl, &PlayBarController::CanControlPlaybackChanged);
    Store(playbackControlsVisible, controls.timelineVisible, &PlayBarController::PlaybackControlsVisibleChanged);
    Store(currentTimeVisible, controls.timelineVisible, &PlayBarController::CurrentTimeVisibleChanged);
    if (info.volume >= 0)
        Store(currentVolume, info.volume, &PlayBarController::CurrentVolumeChanged);
    Store(volumeControlEnabled, controls.volumeEnabled, &PlayBarController::VolumeControlEnabledChanged);
    if (bound.GetStreamType() == Corvanta::StreamType::DAM)
        Store(buffering, info.isBuffering, &PlayBarController::IsBufferingChanged);
}

void PlayBarController::RefreshPlaybackStatus()
{
    const auto locked = room.lock();
    if (const auto manager = locked ? locked->GetServices().GetSharedPlaybackManager() : nullptr)
        manager->UpdatePlaybackStatus();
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

void PlayBarController::SetPreviewProgress(double progress)
{
    std::string id;
    std::shared_ptr<SharedPlaybackManagerInterface> manager;
    {
        std::lock_guard hold(lock);
        if (!preview.HasSurface() || !stream) {
            preview.SetHasPreview(false);
            return;
        }
        manager = FindPlaybackManager();
        id = streamId;
    }
    if (manager)
        preview.Request(*manager, id, totalTimeMs, progress);
}

void PlayBarController::HandleStreamRemoved(const std::string &removedId)
{
    const auto locked = room.lock();
    if (!locked)
        return;
    std::lock_guard hold(lock);
    if (const auto manager = locked->GetServices().GetSharedPlaybackManager())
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
