#include "ConsoleApp.h"

#include "ConsoleOutput.h"
#include "FinishOnce.h"
#include "RoomHandler.h"

#include <Corvanta/Async.h>
#include <Corvanta/Backend/BackendAPIService.h>
#include <Corvanta/Backend/RoomConnectionInfo.h>
#include <Corvanta/Configuration.h>
#include <Corvanta/ConfigurationKeys.h>
#include <Corvanta/DataChannelMessage.h>
#include <Corvanta/Diagnostics.h>
#include <Corvanta/Logger.h>
#include <Corvanta/IncomingStreamManager.h>
#include <Corvanta/RoomConnectionParameters.h>
#include <Corvanta/VideoRoom.h>

#include <QUuid>

#include <functional>
#include <stdexcept>

namespace {

template<typename T>
QFuture<T> InvalidRoomType()
{
    return Corvanta::Async::MakeFailedFuture<T>(std::make_exception_ptr(std::runtime_error("Invalid room type")));
}

} // namespace

QFuture<JoinInfo> ConsoleApp::PrepareRoomConnection(const JoinInfo &joinInfo)
{
    switch (joinInfo.roomType) {
    case RoomType::Atelier:
        return PrepareAtelierRoomConnection(joinInfo);
    case RoomType::Podium:
        return Corvanta::Async::MakeReadyFuture(joinInfo);
    case RoomType::Janus:
        return Corvanta::Async::MakeReadyFuture(WithJanusMemberId(joinInfo));
    default:
        return InvalidRoomType<JoinInfo>();
    }
}

// The members of a room on a Janus server know each other by the ids their clients give themselves:
// without one of its own the console client could not be told from another one, and what it says
// (who may control its screen) would count as said by nobody.
JoinInfo ConsoleApp::WithJanusMemberId(const JoinInfo &joinInfo)
{
    JoinInfo prepared = joinInfo;
    if (prepared.userId.empty())
        prepared.userId = "console-" + QUuid::createUuid().toString(QUuid::Id128).left(12).toStdString();
    return prepared;
}

QFuture<JoinInfo> ConsoleApp::PrepareAtelierRoomConnection(const JoinInfo &joinInfo) const
{
    Corvanta::Configuration::SetPropertyString(Corvanta::Settings::HostServer, joinInfo.hostname, {});
    const auto backend = Corvanta::Backend::BackendAPIService::Instance();
    backend->OverrideConnectionInfo(
        {joinInfo.hostname, joinInfo.port, Corvanta::Diagnostics::GetUserAgent(), 2});
    return backend->GetStreamKeyInfo(joinInfo.streamKey)
        .then(QtFuture::Launch::Sync, [joinInfo](const Corvanta::Backend::StreamKeyInfoEntity &keyInfo) {
            JoinInfo prepared = joinInfo;
            prepared.userId = keyInfo.userId;
            prepared.deviceId = keyInfo.deviceId;
            return prepared;
        });
}

QFuture<void> ConsoleApp::StartRoomConnection(const JoinInfo &joinInfo, const BasicSettingsProvider &provider)
{
    switch (joinInfo.roomType) {
    case RoomType::Atelier:
        return StartAtelierRoomConnection(joinInfo, provider);
    case RoomType::Podium:
        return StartPodiumRoomConnection(joinInfo, provider);
    case RoomType::Janus:
        return StartJanusVideoRoomConnection(joinInfo, provider);
    default:
        return InvalidRoomType<void>();
    }
}

QFuture<void> ConsoleApp::StartAtelierRoomConnection(const JoinInfo &joinInfo, const BasicSettingsProvider &provider)
{
    PrintLine("Connecting to Atelier room with ID " + joinInfo.roomId + " on host " + joinInfo.hostname +
              " using signaling URL " + Corvanta::Logger::Redacted(joinInfo.signalingUrl));
    PrintLine("Stream key info: user ID = " + joinInfo.userId + ", device ID = " + joinInfo.deviceId);
    return ConnectRoomHandler(joinInfo, provider, true);
}

QFuture<void> ConsoleApp::StartPodiumRoomConnection(const JoinInfo &joinInfo, const BasicSettingsProvider &provider)
{
    PrintLine("Connecting to Podium room with ID " + joinInfo.roomId + " using signaling URL " +
              Corvanta::Logger::Redacted(joinInfo.signalingUrl));
    return ConnectRoomHandler(joinInfo, provider, false);
}

QFuture<void> ConsoleApp::StartJanusVideoRoomConnection(const JoinInfo &joinInfo,
                                                        const BasicSettingsProvider &provider)
{
    PrintLine("Connecting to Janus video room with ID " + joinInfo.roomId + " using signaling URL " +
              Corvanta::Logger::Redacted(joinInfo.signalingUrl));
    return ConnectRoomHandler(joinInfo, provider, false);
}

QFuture<void> ConsoleApp::ConnectRoomHandler(const JoinInfo &joinInfo, const BasicSettingsProvider &provider,
                                             bool atelier)
{
    // Replacing an unfinished promise cancels the connection that is still pending. The connection's
    // outcome is settled on this object's thread only: Qt 6.4 can run a continuation twice when one
    // thread attaches it while another finishes the future, and the caller attaches its continuation
    // here, as this returns. An outcome of an earlier attempt that is still on its way finds a newer
    // attempt and is dropped.
    const uint64_t attempt = ++connectionAttempt;
    connectionPromise = QPromise<void>();
    connectionPromise.start();

    // The engine calls these on its own thread, each through the gate, so none runs once this object
    // has begun to go.
    const auto gated = [gate = roomCallbacks](auto call) {
        return [gate, call](auto &&...arguments) { gate.Run([&] { call(arguments...); }); };
    };
    const auto settled = [this, attempt](std::function<void()> outcome) {
        QMetaObject::invokeMethod(
            this,
            [this, attempt, outcome = std::move(outcome)] {
                if (attempt == connectionAttempt)
                    outcome();
            },
            Qt::QueuedConnection);
    };
    RoomHandler::ConnectedCallback connected;
    RoomHandler::ParticipantsCallback participants;
    if (atelier) {
        connected = gated([this, joinInfo, settled] {
            PrintLine("Connected to room");
            if (!ownerSeen)
                ArmOwnerPresenceWatch(joinInfo);
            settled([this] { FinishConnection(); });
        });
        participants = gated([this, joinInfo](std::vector<std::string> list) { CheckOwnerPresence(joinInfo, list); });
    } else {
        connected = gated([this, settled] {
            PrintLine("Connected to room");
            settled([this] { FinishConnection(); });
        });
        participants = [](std::vector<std::string>) {};
    }
    const auto dataChannel =
        gated([this](const Corvanta::DataChannelMessage &message) { OnDataChannelMessage(message); });
    roomHandler = std::make_shared<RoomHandler>(joinInfo.roomId, joinInfo.userId, joinInfo.streamId,
                                                joinInfo.displayName, connected, participants, dataChannel, provider);
    roomHandler->SetConnectionFailedCallback(
        gated([this, settled](const std::string &reason) { settled([this, reason] { FailConnection(reason); }); }));
    roomHandler->SetStreamFailedCallback(gated([this](const std::string &reason) { HandleStreamFailure(reason); }));

    const auto engine = Corvanta::VideoRoom::Instance();
    engine->Init(roomHandler);
    const Corvanta::SubscriptionOptions subscriptions{joinInfo.roomType != RoomType::Podium, false, false};
    engine->GetIncomingStreamManager()->SetSubscriptionOptions(subscriptions);
    int result = -1;
    if (atelier) {
        const Corvanta::ServerConnectionParameters server{joinInfo.hostname, joinInfo.port, joinInfo.signalingUrl,
                                                          RoomType::Atelier};
        const Corvanta::StreamKeyConnectionParameters streamKey{joinInfo.streamKey, joinInfo.deviceId, joinInfo.roomId,
                                                                {}, joinInfo.remoteAppId, joinInfo.remoteAppName};
        result = engine->StartConnection(roomHandler, server, streamKey, true, subscriptions);
    } else {
        const Corvanta::ServerConnectionParameters server{{}, {}, joinInfo.signalingUrl, joinInfo.roomType};
        const Corvanta::GenericJanusVideoRoomParameters videoRoom{joinInfo.signalingUrl, joinInfo.signalingToken,
                                                                  joinInfo.roomId, joinInfo.roomPin};
        result = engine->StartConnection(roomHandler, server, videoRoom, true, subscriptions);
    }
    if (result < 0)
        return Corvanta::Async::MakeFailedFuture<void>(
            std::make_exception_ptr(std::runtime_error("Failed to connect to room")));
    return connectionPromise.future();
}

// A repeated connection notice finishes nothing again.
void ConsoleApp::FinishConnection()
{
    FinishOnce(connectionPromise);
    WatchFileEnd();
}

// A room that refuses the client fails the stream's start; one lost later ends the client, reported.
// Either names the engine's reason where it gave one.
void ConsoleApp::FailConnection(const std::string &reason)
{
    const std::string why = reason.empty() ? std::string() : ": " + reason;
    if (!connectionPromise.future().isFinished()) {
        connectionPromise.setException(std::make_exception_ptr(std::runtime_error("Failed to connect to room" + why)));
        connectionPromise.finish();
        return;
    }
    PrintErrorLine("Lost the connection to the room" + why);
    Shutdown(1);
}
