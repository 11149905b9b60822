#include "StreamRoom.h"

#include "PinnedStreamsBroadcastHandler.h"
#include "RoomAccess.h"
#include "StreamItem.h"
#include "StreamRoomParts.h"
#include "StreamsOrderingHandler.h"

#include "assetlibrary/SharedPlaybackManager.h"
#include "room/Drawings/DrawingsManager.h"
#include "services/AppIntegrationsProcessMonitor.h"
#include "utils/ThreadBoundObject.h"

#include <Corvanta/Backend/AppleTVServiceClient.h>
#include <Corvanta/Backend/ChatService.h>
#include <Corvanta/Backend/ModerationService.h>
#include <Corvanta/RemoteInputHandler.h>
#include <Corvanta/RoomMessage.h>
#include <Corvanta/VideoQualityAdapter.h>

namespace {

// The room's signal announces every received data-channel message; the handlers then get it by its
// type, in their order. Each handler is taken from the room's services at every message: a message
// finds the handler the room holds at that moment, and none before it was made or after the room let
// it go. The quality adapter and remote input take every message that reads.
RoomMessageFanOut MakeMessageFanOut(StreamRoom &room)
{
    using FanOut = RoomMessageFanOut;
    namespace Types = Corvanta::MessageTypes;
    const auto announce = [&room](const Corvanta::DataChannelMessage &message) {
        emit room.DataChannelMessageReceived(message);
    };
    return FanOut(announce, {
        FanOut::IfHeld("drawings", {Types::DrawCanvasBroadcast},
                       [&room] { return room.GetServices().GetDrawingsManager(); },
                       &DrawingsManager::HandleDataChannelMessage),
        FanOut::IfHeld("shared playback", {Types::SharedFilePlayback},
                       [&room] { return room.GetServices().GetSharedPlaybackManager(); },
                       &SharedPlaybackManager::HandleDataChannelMessage),
        FanOut::IfHeld("video quality", {}, [&room] { return room.GetServices().GetVideoQualityAdapter(); },
                       &Corvanta::VideoQualityAdapter::OnDataChannelMessage),
        FanOut::IfHeld("pinned streams", {Types::PinnedStreamsBroadcast},
                       [&room] { return room.GetServices().GetPinnedStreamsBroadcastHandler(); },
                       &PinnedStreamsBroadcastHandler::OnDataChannelMessage),
        FanOut::IfHeld("chat", {Types::ChatMessages, Types::ChatDigest, Types::ChatHistoryRequest},
                       [&room] { return room.GetServices().GetChatService(); },
                       &Corvanta::Backend::ChatService::HandleRoomMessage),
        // The message carries its sender: input is applied only for the member the room names.
        FanOut::IfHeld("remote input", {}, [] { return Corvanta::RemoteInputHandler::Instance(); },
                       &Corvanta::RemoteInputHandler::HandleRoomMessage),
    });
}

// Passes a part's announcement on as the room's own, at once, on the thread that announces it: the
// room's receivers find the room's signal where they found it when the room announced it itself.
template<typename Part, typename... Args>
void PassOn(const Part *part, void (Part::*announcement)(Args...), StreamRoom *room,
            void (StreamRoom::*own)(Args...))
{
    QObject::connect(part, announcement, room, own, Qt::DirectConnection);
}

} // namespace

StreamRoomParts::StreamRoomParts(std::shared_ptr<Corvanta::VideoRoom> engine, QObject *room, RoomMessageFanOut fanOut,
                                 RoomStarts::Room startsRoom, RoomCoreDelegate::Room delegateRoom)
    : engine(std::move(engine)), messageFanOut(std::move(fanOut)), identity(MakeThreadBound<RoomAccess>()),
      details(identity, services),
      connector(this->engine, room, identity,
                [this](const std::string &reason) { coreDelegate.ReportConnectionFailure(reason); }),
      accessApplier(details), starts(std::move(startsRoom), stay, details, connector, accessApplier),
      streamQueries(streams), serviceMaker(services, details, this->engine),
      streamUpkeep(this->engine, services, streams, identity), moderation(this->engine, services, details),
      drawings(services, identity),
      coreDelegate(this->engine, std::move(delegateRoom), identity, streams, streamQueries, feeds, services,
                   serviceMaker, drawings, {stay, deliveryMutex, messageFanOut})
{
}

StreamRoom::StreamRoom(std::shared_ptr<Corvanta::VideoRoom> engine)
    : parts(std::make_unique<StreamRoomParts>(
          std::move(engine),
          this, MakeMessageFanOut(*this),
          RoomStarts::Room{this, [this] { return std::weak_ptr<void>(weak_from_this()); }, [this] { CompleteInit(); },
                           [this](const std::string &reason) { parts->coreDelegate.ReportConnectionFailure(reason); }},
          RoomCoreDelegate::Room{[this] { return std::weak_ptr<void>(weak_from_this()); },
                                 [this] { return StreamItemOwner(shared_from_this()); },
                                 [this](const std::shared_ptr<StreamItem> &stream) { AddStream(stream); },
                                 [this](const std::string &id, int value) { RemoveStreamItem(id, value); }}))
{
    const RoomStreamUpkeep *upkeep = &parts->streamUpkeep;
    PassOn(upkeep, &RoomStreamUpkeep::ParticipantListChanged, this, &StreamRoom::ParticipantListChanged);
    PassOn(upkeep, &RoomStreamUpkeep::ContentStreamListChanged, this, &StreamRoom::ContentStreamListChanged);
    const RoomServiceMaker *maker = &parts->serviceMaker;
    PassOn(maker, &RoomServiceMaker::DrawingsEnabledChanged, this, &StreamRoom::DrawingsEnabledChanged);
    PassOn(maker, &RoomServiceMaker::WaitingParticipantListChanged, this, &StreamRoom::WaitingParticipantListChanged);
    PassOn(maker, &RoomServiceMaker::HasAudioPlaybackDeviceChanged, this, &StreamRoom::HasAudioPlaybackDeviceChanged);
}

StreamRoom::~StreamRoom() = default;

const std::shared_ptr<Corvanta::VideoRoom> &StreamRoom::GetVideoRoom() const
{
    return parts->engine;
}

std::shared_ptr<RoomCoreDelegate> StreamRoom::GetCoreDelegate()
{
    // Shares the room's ownership; while none holds the room (as it goes) it shares none, so that what
    // is made of it for the core is expired, and it still names the delegate.
    return std::shared_ptr<RoomCoreDelegate>(weak_from_this().lock(), &parts->coreDelegate);
}

void StreamRoom::SetCoreEvents(RoomCoreEvents *events)
{
    parts->coreDelegate.SetEvents(events);
}

RoomStarts &StreamRoom::GetStarts()
{
    return parts->starts;
}

RoomDetails &StreamRoom::GetDetails()
{
    return parts->details;
}

const RoomDetails &StreamRoom::GetDetails() const
{
    return parts->details;
}

const RoomServiceSet &StreamRoom::GetServices() const
{
    return parts->services;
}

const RoomStreamQueries &StreamRoom::GetStreamQueries() const
{
    return parts->streamQueries;
}

const RoomModeration &StreamRoom::GetModeration() const
{
    return parts->moderation;
}

RoomDrawings &StreamRoom::GetDrawings()
{
    return parts->drawings;
}

const RoomDrawings &StreamRoom::GetDrawings() const
{
    return parts->drawings;
}

std::string StreamRoom::GetRoomId() const
{
    return parts->details.GetRoomId();
}

std::string StreamRoom::GetUserId() const
{
    return parts->details.GetUserId();
}

std::string StreamRoom::GetLocalStreamId() const
{
    return parts->details.GetLocalStreamId();
}

std::string StreamRoom::GetUserDisplayName() const
{
    return parts->details.GetUserDisplayName();
}

void StreamRoom::SetRoomAudioDisabled(bool disabled)
{
    parts->coreDelegate.SetRoomAudioDisabled(disabled);
}

void StreamRoom::SetRoomVideoDisabled(bool disabled)
{
    parts->coreDelegate.SetRoomVideoDisabled(disabled);
}

bool StreamRoom::IsRoomAudioPlaybackMuted() const
{
    return parts->coreDelegate.IsRoomAudioPlaybackMuted();
}

void StreamRoom::SetRoomAudioPlaybackMuted(bool muted)
{
    parts->coreDelegate.SetRoomAudioPlaybackMuted(muted);
}

bool StreamRoom::IsInitialized() const
{
    return parts->stay.IsInitialized();
}

void StreamRoom::LeaveRoom()
{
    {
        std::unique_lock delivery(parts->deliveryMutex);
        parts->stay.MarkLeft();
    }
    // Released after the lock: their destructors and the change signals may call back into the room.
    RoomServiceSet::Released released;
    parts->stay.End([&] {
        parts->identity.ForgetRoom();
        parts->streams.Clear();
        parts->feeds.Clear();
        released = parts->services.TakeForLeave();
    });
    // Nothing of the two reaches the room any more, through the service maker either.
    const QObject *drawings = released.drawings.get();
    const QObject *moderation = released.moderation.get();
    for (const QObject *source : {drawings, moderation})
        if (source) {
            disconnect(source, nullptr, this, nullptr);
            disconnect(source, nullptr, &parts->serviceMaker, nullptr);
        }
    SetRoomAudioDisabled(true);
    SetRoomVideoDisabled(true);
    Corvanta::Backend::AppleTVServiceClient::Instance()->DisconnectRoom();
    AppIntegrationsProcessMonitor::Instance().Disable();
}
