#include "Janus/JanusRoomBackend.h"

#include "Corvanta/Logger.h"
#include "Corvanta/StreamIdentifier.h"
#include "Corvanta/VideoRoomDelegate.h"
#include "Corvanta/RemoteInputHandler.h"
#include "Janus/EngineTimers.h"
#include "Janus/GstSupport.h"
#include "Janus/JanusAppShares.h"
#include "Janus/JanusRoomEngine.h"
#include "Room/RemoteControlRelay.h"

#include <QCoreApplication>

#include <algorithm>

namespace Corvanta::Janus {
namespace {

constexpr auto BackendCategory = "Janus";
// Long enough for a member who just joined to have subscribed to the local streams, as a rule; said
// that many times in all, for one whose subscription took longer (a state missed leaves a member's
// mute unseen at the newcomer).
constexpr int LocalStateDelayMs = 500;
constexpr int LocalStateRepeats = 5;

} // namespace

JanusRoomBackend::JanusRoomBackend(std::shared_ptr<Backend::RemoteAppService> apps,
                                   std::shared_ptr<RemoteInputHandler> input,
                                   std::shared_ptr<EngineTimerFactory> timers, ServerRoomLookup serverRooms)
    : timers(timers ? std::move(timers) : std::make_shared<QtEngineTimerFactory>()),
      serverRooms(std::move(serverRooms)), roster(std::make_shared<JanusRoster>()), input(std::move(input)),
      controlRelay(std::make_shared<RemoteControlRelay>(
          [this](const std::string &text) { return SendDataChannelMessage(text); },
          [roster = roster] { return roster->GetLocalUserId(); }, std::move(apps), this->input)),
      appShares(std::make_unique<JanusAppShares>([this](const std::string &streamId) { StopOutgoingStream(streamId); },
                                                 controlRelay))
{
}

JanusRoomBackend::~JanusRoomBackend()
{
    Shutdown();
}

JanusRoomBackend::Engine &JanusRoomBackend::EnsureEngine()
{
    std::lock_guard lock(mutex);
    if (!engine) {
        engine = std::make_unique<Engine>();
        engine->notifier.SetDelegate(delegate);
        if (this == &Instance())
            qAddPostRoutine([] { Instance().Shutdown(); });
    }
    return *engine;
}

void JanusRoomBackend::Shutdown()
{
    std::unique_ptr<Engine> ending;
    {
        std::lock_guard lock(mutex);
        ending = std::move(engine);
    }
    if (!ending)
        return;
    ending->notifier.EndConnection();
    ending->thread.Run([&ending] { ending->EndConnection(); });
}

void JanusRoomBackend::SetRoomDelegate(std::weak_ptr<VideoRoomDelegate> newDelegate)
{
    std::lock_guard lock(mutex);
    delegate = newDelegate;
    if (engine)
        engine->notifier.SetDelegate(std::move(newDelegate));
}

std::shared_ptr<VideoRoomDelegate> JanusRoomBackend::GetRoomDelegate() const
{
    std::lock_guard lock(mutex);
    return delegate.lock();
}

std::optional<JanusRoomTarget> JanusRoomBackend::TargetOf(const Backend::RoomJoin &join,
                                                          const VideoRoomDelegate &receiver) const
{
    JanusRoomTarget target;
    target.url = QUrl(QString::fromStdString(join.signalingUrl));
    if (!target.url.isValid() || (target.url.scheme() != "ws" && target.url.scheme() != "wss") ||
        target.url.host().isEmpty()) {
        LOG(Logger::Error, BackendCategory, "Not the address of a video-room server: %s",
            qPrintable(target.url.toDisplayString()));
        return std::nullopt;
    }
    if (const auto number = ParseId(join.roomId)) {
        target.room = *number;
        target.pin = join.roomPin;
        target.secret = join.roomSecret;
    } else if (const auto room = serverRooms ? serverRooms(join.roomId) : std::nullopt) {
        // A room of the service: the service names its room on the server, which is made when missing.
        target.room = room->number;
        target.pin = room->pin;
        target.videoCodec = room->videoCodec.empty() ? "vp8" : room->videoCodec;
        target.secret = room->secret;
        target.createIfMissing = true;
    } else {
        LOG(Logger::Error, BackendCategory, "Room %s has no room on the video-room server", join.roomId.c_str());
        return std::nullopt;
    }
    target.token = join.signalingToken;
    target.userId = receiver.GetUserId();
    target.displayName = receiver.GetUserDisplayName();
    target.publish = join.publish;
    // A console client is never a participant, whichever way it joined (a stream key, or a room of the
    // server by its number under a member id of its own): its streams are shown, it is not counted.
    target.asParticipant = join.asParticipant && receiver.ClientFlag();
    target.subscriptions = join.subscriptions;
    return target;
}

int JanusRoomBackend::StartRoom(std::weak_ptr<VideoRoomDelegate> newDelegate, const Backend::RoomJoin &join)
{
    const auto receiver = newDelegate.lock();
    if (!receiver)
        return -1;
    auto target = TargetOf(join, *receiver);
    if (!target)
        return -1;
    Engine &current = EnsureEngine();
    {
        std::lock_guard lock(mutex);
        delegate = newDelegate;
        joinedRoomId = join.roomId;
    }
    // Outside the lock: the end of a share's control is said to the room.
    EndAppShares();
    // The room this client is in carries the control of its shared applications.
    input->SetControlRelay(controlRelay);
    const uint64_t connection = current.notifier.BeginConnection(newDelegate);
    current.thread.Post([this, &current, connection, target = std::move(*target)]() mutable {
        current.EndConnection();
        // GStreamer's first start scans its plugins: here, never on the caller's thread.
        if (!EnsureGStreamer()) {
            current.notifier.Post(connection, [](const std::shared_ptr<VideoRoomDelegate> &receiver) {
                receiver->RoomConnectionFailedBecause("GStreamer cannot carry the room's media (its log says why)");
                receiver->RoomConnectionFailed();
            });
            return;
        }
        roster->Reset(target.userId, target.displayName, target.asParticipant);
        const bool publish = target.publish;
        current.connection = std::make_unique<JanusRoomConnection>(
            std::move(target), roster, current.notifier, connection, current.senders, current.Poster(),
            *timers, current.thread.Context());
        current.connection->SetStreamsHandler([this](const JanusRoster::Change &change) {
            std::vector<std::string> added, removed;
            for (const auto &stream : change.added)
                added.push_back(stream.streamId);
            for (const auto &stream : change.removed)
                removed.push_back(stream.streamId);
            FollowRemoteApps(added, removed);
        });
        if (publish)
            current.connection->SetEnteredHandler([this, &current, connection] {
                current.notifier.Post(connection, [this, connection](const std::shared_ptr<VideoRoomDelegate> &receiver) {
                    PublishMainStream(connection, receiver);
                });
            });
        current.connection->Open();
    });
    return 0;
}

void JanusRoomBackend::StopRoom()
{
    Engine *ending = nullptr;
    {
        std::lock_guard lock(mutex);
        ending = engine.get();
        joinedRoomId.clear();
    }
    EndAppShares();
    // Remote control in the next room, of whichever engine, no longer goes through this one.
    input->ReleaseControlRelay(controlRelay);
    if (!ending)
        return;
    Engine &current = *ending;
    // Outside the lock: this waits for a notification under way, which may ask the backend.
    current.notifier.EndConnection();
    current.thread.Post([this, &current] {
        current.EndConnection();
        roster->Reset({}, {}, false);
    });
}

void JanusRoomBackend::EndAppShares()
{
    appShares->Clear();
    // The shares' applications and the other members' go, and with them the control of each.
    controlRelay->WithdrawAll();
}

uint64_t JanusRoomBackend::CurrentConnection() const
{
    std::lock_guard lock(mutex);
    return engine ? engine->notifier.GetConnection() : 0;
}

void JanusRoomBackend::Post(uint64_t connection, std::function<void(JanusRoomConnection &)> work)
{
    std::lock_guard lock(mutex);
    if (!engine)
        return;
    Engine &current = *engine;
    current.thread.Post([&current, connection, work = std::move(work)] {
        // Only for the connection it was meant for, and only while it lasts.
        if (current.Serves(connection))
            work(*current.connection);
    });
}

void JanusRoomBackend::PostAfterPublishing(uint64_t connection, std::function<void(JanusRoomConnection &)> work)
{
    std::lock_guard lock(mutex);
    if (!engine)
        return;
    engine->notifier.Post(connection, [this, connection, work = std::move(work)](const std::shared_ptr<VideoRoomDelegate> &) {
        Post(connection, work);
    });
}

std::string JanusRoomBackend::GetLocalUserId() const
{
    return roster->GetLocalUserId();
}

std::string JanusRoomBackend::GetStreamDisplayName(const std::string &streamId) const
{
    const auto stream = roster->FindStream(streamId);
    return stream ? stream->displayName : std::string();
}

bool JanusRoomBackend::IsPublisherStream(const std::string &streamId) const
{
    return roster->FindStream(streamId).has_value();
}

std::vector<Participant> JanusRoomBackend::GetParticipants() const
{
    return roster->Participants();
}

std::string JanusRoomBackend::GetActiveSpeaker(const std::vector<std::string> &excluded) const
{
    return roster->ActiveSpeaker(excluded);
}

std::optional<Backend::ConnectivityStats> JanusRoomBackend::GetParticipantStats(const std::string &) const
{
    // Members of a video-room server report no figures to each other.
    return std::nullopt;
}

bool JanusRoomBackend::SendDataChannelMessage(const std::string &text)
{
    LOG(Logger::Trace, BackendCategory, "Sending data channel message (%zu bytes)", text.size());
    DataChannelSenders::Peers peers;
    {
        // Not held across the send: the speaker's thread asks this back end for the room every few
        // milliseconds, and a send can wait on the connection while it is being negotiated again.
        std::lock_guard lock(mutex);
        if (!engine)
            return false;
        peers = engine->senders.Current();
    }
    return DataChannelSenders::Send(peers, text);
}

void JanusRoomBackend::ClearStreamState(const std::string &) {}

void JanusRoomBackend::BroadcastLocalState(bool delayed)
{
    const uint64_t connection = CurrentConnection();
    std::lock_guard lock(mutex);
    if (!engine)
        return;
    Engine &current = *engine;
    if (!delayed) {
        // The local streams changed: the others know all else already.
        current.notifier.Post(connection, [](const std::shared_ptr<VideoRoomDelegate> &receiver) {
            receiver->BroadcastStreamState();
        });
        return;
    }
    // For a member who just joined, once they have subscribed; one who joins meanwhile puts it off.
    current.thread.Post([this, &current, connection] {
        if (!current.Serves(connection))
            return;
        const auto sayAll = [relay = controlRelay](const std::shared_ptr<VideoRoomDelegate> &receiver) {
            receiver->BroadcastStreamState();
            // Who may control the App Shares here is state of this client too, which a member who
            // joined has not heard.
            relay->RepeatOwnedControl();
        };
        if (!current.newcomersState)
            current.newcomersState = timers->Make(NewcomersStateTimerName, LocalStateDelayMs,
                                                  [&current, connection, sayAll] {
                                                      if (!current.Serves(connection))
                                                          return;
                                                      current.notifier.Post(connection, sayAll);
                                                      if (--current.newcomersStateRepeats > 0)
                                                          current.newcomersState->Start();
                                                  });
        current.newcomersStateRepeats = LocalStateRepeats;
        current.newcomersState->Start();
    });
}

void JanusRoomBackend::BroadcastStreamsMetadata() {}

void JanusRoomBackend::MuteParticipant(const std::string &id)
{
    Post(CurrentConnection(), [id](JanusRoomConnection &current) { current.Moderation().Mute(id); });
}

void JanusRoomBackend::MuteAll()
{
    Post(CurrentConnection(), [](JanusRoomConnection &current) { current.Moderation().MuteEveryone(); });
}

void JanusRoomBackend::KickFromRoom(const std::string &id)
{
    Post(CurrentConnection(), [id](JanusRoomConnection &current) { current.Moderation().Remove(id); });
}

void JanusRoomBackend::RunNow(const std::function<void(JanusRoomConnection &)> &work)
{
    std::unique_lock lock(mutex);
    if (!engine)
        return;
    Engine &current = *engine;
    lock.unlock();
    current.thread.Run([&] {
        if (current.connection)
            work(*current.connection);
    });
}

int64_t JanusRoomBackend::GetFramesReceived(const std::string &streamId)
{
    int64_t frames = 0;
    RunNow([&](JanusRoomConnection &current) { frames = current.Subscription().GetFramesReceived(streamId); });
    return frames;
}

PacketsReceived JanusRoomBackend::GetPacketsReceived(const std::string &streamId)
{
    PacketsReceived packets;
    RunNow([&](JanusRoomConnection &current) { packets = current.Subscription().GetPacketsReceived(streamId); });
    return packets;
}

int64_t JanusRoomBackend::GetFramesPublished(const std::string &streamId)
{
    int64_t frames = 0;
    RunNow([&](JanusRoomConnection &current) { frames = current.Publications().GetFramesPublished(streamId); });
    return frames;
}

bool JanusRoomBackend::IsInRoom()
{
    bool inRoom = false;
    RunNow([&](JanusRoomConnection &current) { inRoom = current.IsEntered() && !current.HasEnded(); });
    return inRoom;
}

void JanusRoomBackend::ReportIceState(int state)
{
    RunNow([state](JanusRoomConnection &current) {
        current.ReportIceState(static_cast<IceState>(std::clamp(state, 0, 2)));
    });
}

void JanusRoomBackend::StarveDecoders(const std::string &streamId)
{
    RunNow([&streamId](JanusRoomConnection &current) { current.Subscription().StarveDecoders(streamId); });
}

void JanusRoomBackend::ExpireTimers()
{
    RunNow([](JanusRoomConnection &current) { current.ExpireTimers(); });
}

bool JanusRoomBackend::WaitUntilIdle(int timeoutMs)
{
    std::unique_lock lock(mutex);
    if (!engine)
        return true;
    Engine &current = *engine;
    lock.unlock();
    current.thread.Run([] {});
    return current.notifier.WaitUntilIdle(timeoutMs);
}

} // namespace Corvanta::Janus
