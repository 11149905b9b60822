/*
 * Takes the core's callbacks about one room and passes each to the part that handles it. Events
 * for the room's owner go through OnRoomThread, which moves them to this object's thread and drops
 * them once the room is gone. Data channel messages and recording news are handled on the calling
 * thread instead, and connectivity figures move to the thread of their client. The identity
 * getters and the room-wide flags can be used without a hop to the room's thread.
 */
#include "RoomCoreDelegate.h"

#include "RoomCoreEvents.h"
#include "RoomDrawings.h"
#include "RoomIdentity.h"
#include "RoomMessageFanOut.h"
#include "RoomServiceMaker.h"
#include "RoomServiceSet.h"
#include "RoomStay.h"

#include "utils/ThreadHandOff.h"

#include <Corvanta/Backend/ConnectivityStatsClient.h>
#include <Corvanta/IncomingStreamManager.h>
#include <Corvanta/OutgoingStreamManager.h>
#include <Corvanta/RecordingManager.h>
#include <Corvanta/VideoRoom.h>

RoomCoreDelegate::RoomCoreDelegate(std::shared_ptr<Corvanta::VideoRoom> engine, Room room, const RoomIdentity &identity,
                                   const RoomStreamRegistry &streams, const RoomStreamQueries &queries,
                                   RoomMediaFeeds &feeds, const RoomServiceSet &services,
                                   RoomServiceMaker &serviceMaker, RoomDrawings &drawings, Delivery delivery)
    : engine(std::move(engine)), room(std::move(room)), identity(identity), streams(streams), queries(queries),
      feeds(feeds), services(services), serviceMaker(serviceMaker), drawings(drawings), delivery(delivery)
{
}

void RoomCoreDelegate::SetEvents(RoomCoreEvents *installed)
{
    // Null puts `noEvents` back, so this never stores a null pointer and OnRoomThread can
    // dereference what it loads without a check.
    events = installed ? installed : &noEvents;
}

void RoomCoreDelegate::OnRoomThread(std::function<void(RoomCoreEvents &events)> work)
{
    // The room's lifetime is captured in a form that must be locked, so queued work does not keep
    // the room alive.
    RunOnThreadOf(this, [this, life = room.lifetime(), work = std::move(work)] {
        // `held` keeps the room until the work is done. The receiver is loaded here rather than at
        // queueing, so an event that was waiting goes to whoever is installed when it runs.
        if (const auto held = life.lock())
            work(*events.load());
    });
}

std::string RoomCoreDelegate::GetRoomId() const
{
    return identity.Get(&RoomIdentity::Record::roomId);
}

std::string RoomCoreDelegate::GetUserId() const
{
    return identity.Get(&RoomIdentity::Record::userId);
}

std::string RoomCoreDelegate::GetLocalStreamId() const
{
    return identity.Get(&RoomIdentity::Record::localStreamId);
}

std::string RoomCoreDelegate::GetUserDisplayName() const
{
    return identity.Get(&RoomIdentity::Record::userDisplayName);
}

void RoomCoreDelegate::RoomConnected()
{
    // The core announces this on its own threads; the services made here belong to the room's thread.
    OnRoomThread([this](RoomCoreEvents &owner) {
        // Made before the owner is told, so that its handler finds the connected room's services
        // in place.
        serviceMaker.MakeConnectedRoomServices();
        owner.OnRoomConnected();
    });
}

// The engine gives no reason; a start that could not go on gives the service's.
void RoomCoreDelegate::RoomConnectionFailed()
{
    ReportConnectionFailure({});
}

void RoomCoreDelegate::ReportConnectionFailure(const std::string &reason)
{
    // `reason` is captured by value because the caller's string may be gone by the time the work
    // runs.
    OnRoomThread([reason](RoomCoreEvents &owner) {
        owner.OnConnectionFailed(reason);
    });
}

void RoomCoreDelegate::SetRoomAudioDisabled(bool disabled)
{
    // The exchange stores the new value and returns the old one in a single step, so when two
    // threads set the same value only one announces it. Setting true twice signals once. The
    // signal is emitted on the calling thread.
    if (roomAudioDisabled.exchange(disabled) != disabled)
        emit IsRoomAudioDisabledChanged();
}

void RoomCoreDelegate::SetRoomVideoDisabled(bool disabled)
{
    if (roomVideoDisabled.exchange(disabled) != disabled)
        emit IsRoomVideoDisabledChanged();
}

void RoomCoreDelegate::SetRoomAudioPlaybackMuted(bool muted)
{
    if (roomAudioPlaybackMuted.exchange(muted) != muted)
        emit IsRoomAudioPlaybackMutedChanged();
}

void RoomCoreDelegate::OnDataChannelMessage(const Corvanta::DataChannelMessage &message)
{
    // The core may still be delivering one when the room is left; no listener expects it any more.
    std::shared_lock lock(delivery.mutex);
    // Asked under the shared lock, which stays held through the delivery: a thread that wants the
    // mutex exclusively waits for messages under way. A listener must therefore not take it
    // exclusively while handling one.
    if (delivery.stay.HasLeft())
        return;
    delivery.fanOut.Deliver(message);
}

void RoomCoreDelegate::ParticipantJoined(const std::string &, bool broadcast)
{
    // The participant's id is not used, so the three broadcasts below are the same whoever joined;
    // without the flag nothing is sent.
    if (!broadcast)
        return;
    drawings.BroadcastLocalState();
    engine->GetIncomingStreamManager()->BroadcastLocalStateDelayed();
    engine->GetOutgoingStreamManager()->BroadcastStreamsMetadata();
}

// Arrives on the core's task thread; the client announces the figures to the panels on its own.
void RoomCoreDelegate::LocalConnectivityStatsUpdated(const Corvanta::Backend::ConnectivityStats &stats)
{
    // Kept in a local, so the client cannot disappear between the check and the hand-off.
    const auto client = services.GetConnectivityStatsClient();
    if (!client)
        return;
    // The figures are copied and the client is held weakly: one released before its thread gets
    // here is skipped, not kept alive by the queue.
    RunOnThreadOf(client.get(), [weak = std::weak_ptr(client), stats] {
        if (const auto locked = weak.lock())
            locked->SetLocalStats(stats);
    });
}

void RoomCoreDelegate::RecordingStateChanged(bool recording, int64_t startedAt)
{
    // Called directly on the core's thread. Without a manager the news is dropped, not stored for
    // one made later.
    if (const auto manager = services.GetRecordingManager())
        manager->RecordingStateChanged(recording, startedAt);
}

void RoomCoreDelegate::RecordingAgentPresenceChanged(bool present)
{
    // Dropped in the same way when there is no manager.
    if (const auto manager = services.GetRecordingManager())
        manager->AgentPresenceChanged(present);
}

void RoomCoreDelegate::KickedFromRoom()
{
    OnRoomThread([](RoomCoreEvents &owner) {
        owner.OnKicked();
    });
}

void RoomCoreDelegate::MutedByAdmin()
{
    OnRoomThread([](RoomCoreEvents &owner) {
        owner.OnMutedByAdmin();
    });
}

void RoomCoreDelegate::ModerationRefused(const std::string &reason)
{
    OnRoomThread([reason](RoomCoreEvents &owner) {
        owner.OnModerationRefused(reason);
    });
}

void RoomCoreDelegate::RequestControlPermission(const std::string &, const std::string &userId)
{
    // The first argument is ignored; the owner learns only which user asked.
    OnRoomThread([userId](RoomCoreEvents &owner) {
        owner.OnControlPermissionRequested(userId);
    });
}
