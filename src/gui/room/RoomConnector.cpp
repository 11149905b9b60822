/*
 * Starts the engine's connection in one of three ways and reports how that went. The Use methods
 * store parameters under the mutex, and must run before Connect for the stream-key and video-room
 * ways, which connect with whatever is stored. Connect picks the way from the room's kind, and the
 * engine's result goes through Finish. The interactive way first waits for the service, so Connect
 * returns before its outcome is known, and it reports a missing token or a failed request itself.
 */
#include "RoomConnector.h"

#include "RoomIdentity.h"

#include "utils/ThreadHandOff.h"

#include <Corvanta/Async.h>
#include <Corvanta/Backend/AuthenticationProvider.h>
#include <Corvanta/Backend/BackendAPIService.h>
#include <Corvanta/Backend/RoomConnectionInfo.h>
#include <Corvanta/Exceptions.h>
#include <Corvanta/Logger.h>
#include <Corvanta/TelemetryService.h>
#include <Corvanta/VideoRoom.h>
#include <Corvanta/VideoRoomDelegate.h>

namespace {

constexpr auto RoomConnectorCategory = "LiveRoom";

std::shared_ptr<Corvanta::Backend::BackendAPIService> RoomConnectorBackend()
{
    return Corvanta::Backend::BackendAPIService::Instance();
}

using RoomConnectorField = RoomIdentity::Record;

} // namespace

RoomConnector::RoomConnector(std::shared_ptr<Corvanta::VideoRoom> engine, QObject *context,
                             const RoomIdentity &identity, std::function<void(const std::string &reason)> reportFailure)
    : engine(std::move(engine)), context(context), identity(identity), reportFailure(std::move(reportFailure))
{
}

void RoomConnector::UseStreamKey(const Corvanta::ServerConnectionParameters &server,
                                 const Corvanta::StreamKeyConnectionParameters &streamKey)
{
    // Both are replaced under one lock, so that ConnectByStreamKey cannot pair the server of one
    // start with the key of another.
    std::lock_guard lock(mutex);
    this->server = server;
    this->streamKey = streamKey;
}

void RoomConnector::SetStreamKeyDevice(const std::string &deviceId)
{
    // Changes the device in the stored key only. UseStreamKey replaces the whole key, device
    // included, so it has to come first.
    std::lock_guard lock(mutex);
    streamKey.deviceId = deviceId;
}

void RoomConnector::UseVideoRoom(const Corvanta::GenericJanusVideoRoomParameters &parameters, RoomKind roomKind)
{
    std::lock_guard lock(mutex);
    // Host and port stay empty; the signalling URL and the number of the kind fill the rest. This
    // is the same `server` that UseStreamKey writes, so the later of the two calls wins.
    server = {{}, {}, parameters.signalingUrl, static_cast<int>(roomKind)};
    videoRoom = parameters;
}

void RoomConnector::Connect(const std::weak_ptr<Corvanta::VideoRoomDelegate> &room, RoomKind roomKind,
                            bool interactive)
{
    // Not a failure: nothing is reported for a kind that has no media server.
    if (!ConnectsToMediaServer(roomKind))
        return;
    // `interactive` counts for service rooms only; a Podium or generic Janus room ignores it.
    if (!IsServiceRoom(roomKind))
        ConnectVideoRoom(room, roomKind);
    else if (interactive)
        ConnectInteractive(room);
    else
        ConnectByStreamKey(room);
}

void RoomConnector::ConnectInteractive(const std::weak_ptr<Corvanta::VideoRoomDelegate> &room)
{
    const auto backend = RoomConnectorBackend();
    const auto connection = backend->GetConnectionInfo();
    const auto provider = backend->GetAuthProvider();
    // No provider and a provider without a token end the same way, in the failure report below.
    const auto token = provider ? provider->GetAccessToken() : std::nullopt;
    if (!token) {
        LOG(Corvanta::Logger::Error, RoomConnectorCategory, "No access token");
        reportFailure("No access token");
        return;
    }
    // Copied once, so that the request and the later log line name the same room.
    const std::string roomId = identity.Get(&RoomConnectorField::roomId);
    // The room holds this connector: while the room can be locked, the connector is there.
    ThenOnThreadOf(
        context, backend->GetRoomConnectionInfo(roomId),
        [this, room, roomId, connection, token = *token](const Corvanta::Backend::RoomConnectionInfo &info) {
            // The capture is weak so that a pending request does not keep the room alive. Members
            // may be used only after this succeeds, and `locked` then holds the room until the
            // connection has been started.
            const auto locked = room.lock();
            if (!locked)
                return;
            LOG(Corvanta::Logger::Debug, RoomConnectorCategory, "Connecting to room ID %s using signaling URL %s",
                roomId.c_str(), Corvanta::Logger::Redacted(info.signalingUrl).c_str());
            const Corvanta::ServerConnectionParameters target{connection.hostname, connection.port, info.signalingUrl, 0};
            // Read when the answer arrives rather than when it was asked for, so a mode changed
            // during the wait is respected.
            const RoomMode mode = identity.Get(&RoomConnectorField::options).mode;
            // Only Conference passes true before the options, and only StreamOnly turns the first
            // option off. Recording thus gives false with {true, true, true}, and StreamOnly false
            // with {false, true, true}.
            const int result = engine->StartConnection(
                room, target, Corvanta::TokenConnectionParameters{token.kind, token.token}, mode == RoomMode::Conference,
                Corvanta::SubscriptionOptions{mode != RoomMode::StreamOnly, true, true});
            Finish(result, true);
        })
        .onFailed(context, [this, room](const Corvanta::Backend::Exception &exception) {
            LOG(Corvanta::Logger::Error, RoomConnectorCategory, "Error getting room connection information: code=%i, %s",
                exception.GetHttpStatusCode(), exception.GetDescription().c_str());
            // The log line above needs nothing of the connector, but `reportFailure` is its
            // member, so the room is checked before it is called.
            if (room.lock())
                reportFailure(exception.GetDescription());
        });
}

void RoomConnector::ConnectByStreamKey(const std::weak_ptr<Corvanta::VideoRoomDelegate> &room)
{
    Corvanta::ServerConnectionParameters target;
    Corvanta::StreamKeyConnectionParameters key;
    {
        // Copied out in a block of its own, so the mutex is free again before the engine is called
        // and no Use method waits for a connection.
        std::lock_guard lock(mutex);
        target = server;
        key = streamKey;
    }
    LOG(Corvanta::Logger::Debug, RoomConnectorCategory, "Connecting to room with ID %s on host %s using signaling URL %s",
        identity.Get(&RoomConnectorField::roomId).c_str(), target.hostname.c_str(),
        Corvanta::Logger::Redacted(target.signalingUrl).c_str());
    const int result = engine->StartConnection(room, target, key, false,
                                                                        Corvanta::SubscriptionOptions{true, true, true});
    Finish(result, false);
}

void RoomConnector::ConnectVideoRoom(const std::weak_ptr<Corvanta::VideoRoomDelegate> &room, RoomKind roomKind)
{
    Corvanta::ServerConnectionParameters target;
    Corvanta::GenericJanusVideoRoomParameters parameters;
    {
        std::lock_guard lock(mutex);
        target = server;
        parameters = videoRoom;
    }
    // Podium turns the flag and all three subscription options off; a generic Janus room turns all
    // four on.
    const bool podium = roomKind == RoomKind::Podium;
    LOG(Corvanta::Logger::Debug, RoomConnectorCategory,
        podium ? "Connecting to Podium room ID %s using signaling URL %s"
               : "Connecting to generic Janus video room ID %s using signaling URL %s",
        identity.Get(&RoomConnectorField::roomId).c_str(), Corvanta::Logger::Redacted(target.signalingUrl).c_str());
    const int result = engine->StartConnection(
        room, target, parameters, !podium, Corvanta::SubscriptionOptions{!podium, !podium, !podium});
    Finish(result, false);
}

void RoomConnector::Finish(int result, bool reportTelemetry)
{
    // Only -1 counts as a failure; other results are taken as connected. The engine gives no text,
    // so the reason goes out empty.
    if (result == -1) {
        LOG(Corvanta::Logger::Error, RoomConnectorCategory, "Connection failed");
        reportFailure({});
        return;
    }
    LOG(Corvanta::Logger::Info, RoomConnectorCategory, "Successfully connected");
    // Asked for by the interactive way alone; hash and name are read now, so they are the current
    // ones.
    if (reportTelemetry)
        Corvanta::TelemetryService::Instance()->SetRoomInfo(identity.Get(&RoomConnectorField::roomHash),
                                                            identity.Get(&RoomConnectorField::roomName));
}
