/*
 * Runs the play bar of one stream: it shows the stream's name, audio levels and playback state and
 * turns the bar's buttons into playback manager calls. SetStream swaps the stream and BindStream
 * fills the bar; from then on a poll timer copies the playback state while the bar is visible, and
 * a slower status timer has the manager refresh that state. The playback commands look the manager
 * up again at each call and do nothing without one. Methods that hold the lock call others that
 * take it, so it must be recursive, and the room has to be set before a stream.
 */
#include "PlayBarController.h"

#include "PlayBarFormat.h"
#include "PlayBarPlayback.h"
#include "assetlibrary/SharedPlaybackManager.h"
#include "room/StreamItem.h"
#include "room/StreamRoom.h"

#include <Corvanta/Logger.h>

#include <QTimerEvent>


namespace {

constexpr auto PlayBarControllerCategory = "PlayBar";
constexpr int PollIntervalMs = 30;
// A visible bar polls about eight times (250 / 30) per status refresh.
constexpr int StatusIntervalMs = 250;

using PlayBarPlayback::IsPlayable;

bool IsOutgoing(const StreamItem &stream)
{
    return stream.GetStreamDirection() == Corvanta::StreamDirection::Outgoing;
}

} // namespace

PlayBarController::PlayBarController(QQuickItem *parent) : PlayBarState(parent)
{
    connect(&audioMeter, &PlayBarAudioMeter::LevelsChanged, this, &PlayBarController::AudioLevelsChanged);
    connect(&preview, &PlayBarPreview::HasPreviewChanged, this, &PlayBarController::HasPreviewChanged);
    connect(&preview, &PlayBarPreview::LoadingChanged, this, &PlayBarController::IsPreviewLoadingChanged);
    connect(&preview, &PlayBarPreview::ProgressChanged, this, &PlayBarController::PreviewProgressChanged);
    connect(this, &QQuickItem::visibleChanged, this, [this] { FollowSight(true); });
    // Unlike the poll timer, this one runs for the bar's whole life, hidden or not.
    statusTimer = startTimer(StatusIntervalMs, Qt::CoarseTimer);
}

PlayBarController::~PlayBarController()
{
    if (pollTimer)
        killTimer(pollTimer);
    killTimer(statusTimer);
}

void PlayBarController::componentComplete()
{
    QQuickItem::componentComplete();
    preview.FindSurface(*this);
    FollowSight(true);
}

// What a bar shows is kept current only while it is shown (it and every item above it visible): a
// hidden bar's levels wait on the core's side and its playback is not polled, and shown again it
// takes the newest levels and polls at once (`pollNow`; binding a stream has polled it already).
void PlayBarController::FollowSight(bool pollNow)
{
    const bool shown = isVisible();
    audioMeter.SetShown(shown);
    bool bound = false;
    {
        std::lock_guard hold(lock);
        bound = stream != nullptr;
    }
    const bool polling = shown && bound;
    // pollTimer is nonzero exactly while polling runs, so this returns when nothing changes;
    // swapping one stream for another in a shown bar keeps the running timer.
    if (polling == (pollTimer != 0))
        return;
    if (!polling) {
        killTimer(pollTimer);
        pollTimer = 0;
        return;
    }
    if (pollNow) {
        RefreshPlaybackStatus();
        Poll();
    }
    pollTimer = startTimer(PollIntervalMs, Qt::CoarseTimer);
}

void PlayBarController::timerEvent(QTimerEvent *event)
{
    QQuickItem::timerEvent(event);
    // A stopped poll timer is 0, which Qt gives to no running timer, so it matches no event.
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
    // Null without a stream or a live room, which turns the playback commands below into no-ops.
    const auto locked = stream ? room.lock() : nullptr;
    return locked ? PlayBarPlayback::ManagerFor(*locked, stream->GetStreamType()) : nullptr;
}

void PlayBarController::SetStream(const std::shared_ptr<StreamItem> &value)
{
    // Without a live room the call is ignored, even one that clears the stream.
    const auto locked = room.lock();
    if (!locked)
        return;
    std::lock_guard hold(lock);
    if (value == stream)
        return;
    streamId.clear();
    // Also removes the IsPoppedOutChanged lambda, which BindStream connected with this bar as its
    // context.
    if (stream)
        disconnect(stream.get(), nullptr, this, nullptr);
    stream = value;
    audioMeter.Unsubscribe();
    BindStream(value);
    FollowSight(false);
}

void PlayBarController::BindStream(const std::shared_ptr<StreamItem> &value)
{
    // A participant's stream is shown as none, and streamId stays empty as SetStream left it.
    if (!value || value->IsParticipant()) {
        ShowNoStream();
        return;
    }
    const auto locked = room.lock();
    const bool playable = IsPlayable(value->GetStreamType());
    const bool outgoing = IsOutgoing(*value);
    const bool own = locked && PlayBarPlayback::IsOwnPlayable(*value, *locked);
    streamId = value->GetStreamIdentifier().ToString(true);
    audioMeter.Clear();
    // For an incoming playable stream that IsOwnPlayable rejects, the last two flags come out true
    // and false.
    ShowStream({value->GetSourceName(), value->HasAudioSource(), value->IsAudioLossless(), playable,
                outgoing || playable, outgoing || own});

    if (!audioMeter.Subscribe(locked ? locked->GetVideoRoom() : nullptr, streamId, value->GetStreamDirection()))
        LOG(Corvanta::Logger::Warning, PlayBarControllerCategory, "Failed to subscribe to stream audio level meter");

    // A shared file's record holds what its capture said at the last status: read it afresh first.
    RefreshPlaybackStatus();
    Poll();
    ShowBar();
    preview.Forget();
    // The connection belongs to the stream, so a strong pointer captured here would make the
    // stream keep itself alive.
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
    // A manager was found under the held lock, so stream is not null. Name and lossless state are
    // read again here, so a change shows at the next poll.
    ShowSource(stream->GetSourceName(), stream->IsAudioLossless());
    if (const auto info = manager->GetPlaybackInfo(streamId))
        ShowPlayback(*info, PlayBarPlayback::ControlsFor(*stream, *locked, *info));
}

void PlayBarController::RefreshPlaybackStatus()
{
    const auto locked = room.lock();
    if (const auto manager = locked ? locked->GetServices().GetSharedPlaybackManager() : nullptr)
        manager->UpdatePlaybackStatus();
}

void PlayBarController::SetPreviewProgress(double progress)
{
    // Manager and id are copied under the lock and used after this method lets go of it; the
    // shared pointer keeps the manager alive for the request.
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
        preview.Request(*manager, id, GetTotalTimeMs(), progress);
}

void PlayBarController::HandleStreamRemoved(const std::string &removedId)
{
    const auto locked = room.lock();
    if (!locked)
        return;
    std::lock_guard hold(lock);
    if (const auto manager = locked->GetServices().GetSharedPlaybackManager())
        manager->RemovePlaybackStream(removedId);
    // The id matches only in the form BindStream stores, ToString(true). SetStream takes the lock
    // again, and streamRemoved is emitted with it held, so directly connected slots run under it.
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
    // A step of 1 with true, where activeStreamSeek passes a time with false.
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
        manager->Seek(streamId, PlayBarFormat::TimeAtProgress(GetTotalTimeMs(), progress), false);
}

void PlayBarController::activeStreamSetVolume(double volume)
{
    std::lock_guard hold(lock);
    if (const auto manager = FindPlaybackManager())
        manager->SetVolume(streamId, volume);
}

QString PlayBarController::getTimeForProgress(double progress) const
{
    // Same conversion as in activeStreamSeek, so the text names the time a seek to this progress
    // would ask for.
    return PlayBarFormat::TimeText(PlayBarFormat::TimeAtProgress(GetTotalTimeMs(), progress));
}

// Exporting frames is not offered: `canExportNextFrame` is always false.
void PlayBarController::exportNextFrame() {}
