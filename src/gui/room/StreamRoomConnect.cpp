#include "StreamRoom.h"

#include "SavedRoom.h"

#include "utils/ThreadHandOff.h"

#include <Corvanta/Async.h>
#include <Corvanta/Backend/AccountService.h>
#include <Corvanta/Backend/BackendAPIService.h>
#include <Corvanta/Backend/RoomAccessEntity.h>
#include <Corvanta/Backend/RoomConnectionInfo.h>
#include <Corvanta/Diagnostics.h>
#include <Corvanta/Exceptions.h>
#include <Corvanta/Logger.h>

namespace {

constexpr auto StreamRoomConnectCategory = "LiveRoom";

std::shared_ptr<Corvanta::Backend::BackendAPIService> Backend()
{
    return Corvanta::Backend::BackendAPIService::Instance();
}

} // namespace

void StreamRoom::Init()
{
    if (IsInitialized())
        return;
    serviceMaker.MakeRoomObjectServices();
}

bool StreamRoom::BeginStart(const std::string &target, bool byHash, bool emptyCountsAsEqual)
{
    {
        std::lock_guard lock(memberMutex);
        const std::string current = byHash ? details.GetRoomHash() : GetRoomId();
        if (initialized && (target == current || (emptyCountsAsEqual && target.empty())))
            return false;
        initialized = false;
    }
    left = false;
    return true;
}

bool StreamRoom::ApplyAccount()
{
    const auto account = Corvanta::Backend::AccountService::Instance()->GetAccountInfo();
    if (!account) {
        LOG(Corvanta::Logger::Error, StreamRoomConnectCategory, "Error getting account information");
        return false;
    }
    details.SetUserId(account->userId);
    details.SetUserDisplayName(account->displayName);
    details.SetUserEmail(account->email);
    if (account->isGuest)
        details.SetUserAuthType("Guest");
    if (account->isSso)
        details.SetUserAuthType("SSO");
    if (account->isOkta)
        details.SetUserAuthType("Okta");
    return true;
}

QFuture<void> StreamRoom::StartInteractive(const std::string &roomHash, const RoomOptions &options)
{
    if (!BeginStart(roomHash, true, true))
        return Corvanta::Async::MakeReadyFuture();
    interactive = true;
    identity.Replace(&Field::roomHash, roomHash);
    details.SetRoomOptions(options);
    if (!ApplyAccount()) {
        ReportStartFailure();
        return Corvanta::Async::MakeFailedFuture<void>(Corvanta::Backend::Exception("No account available", {}));
    }
    const std::weak_ptr<StreamRoom> weak = weak_from_this();
    return ThenOnThreadOf(this, Backend()->GetRoomAccessByHash(roomHash),
                          [weak](const Corvanta::Backend::RoomAccessEntity &entity) {
                              if (const auto room = weak.lock()) {
                                  room->accessApplier.Apply(entity);
                                  room->CompleteInit();
                              }
                          })
        .onFailed(this, [weak](const Corvanta::Backend::Exception &exception) {
            LOG(Corvanta::Logger::Error, StreamRoomConnectCategory, "Error getting room access information: code=%i, %s",
                exception.GetHttpStatusCode(), exception.GetDescription().c_str());
            if (const auto room = weak.lock())
                room->ReportStartFailure();
        });
}

QFuture<void> StreamRoom::StartNoninteractive(const Corvanta::ServerConnectionParameters &server,
                                              const Corvanta::StreamKeyConnectionParameters &streamKey,
                                              const std::string &roomId, const RoomOptions &options)
{
    if (!BeginStart(roomId, false, false))
        return Corvanta::Async::MakeReadyFuture();
    interactive = false;
    connector.UseStreamKey(server, streamKey);
    details.SetRoomIdentity(roomId);
    details.SetRoomOptions(options);
    Backend()->OverrideConnectionInfo({server.hostname, server.port, Corvanta::Diagnostics::GetUserAgent(), 2});
    const std::weak_ptr<StreamRoom> weak = weak_from_this();
    return ThenOnThreadOf(this, Backend()->GetStreamKeyInfo(streamKey.streamKey),
                          [weak](const Corvanta::Backend::StreamKeyInfoEntity &info) {
                              LOG(Corvanta::Logger::Debug, StreamRoomConnectCategory,
                                  "Stream key info: user ID = %s, device ID = %s", info.userId.c_str(),
                                  info.deviceId.c_str());
                              const auto room = weak.lock();
                              if (!room)
                                  return;
                              room->details.SetUserId(info.userId);
                              room->connector.SetStreamKeyDevice(info.deviceId);
                              room->CompleteInit();
                          })
        .onFailed(this, [weak](const Corvanta::Backend::Exception &exception) {
            LOG(Corvanta::Logger::Error, StreamRoomConnectCategory, "Error getting stream key info: code=%i, %s",
                exception.GetHttpStatusCode(), exception.GetDescription().c_str());
            if (const auto room = weak.lock())
                room->ReportStartFailure();
        });
}

QFuture<void> StreamRoom::StartGenericJanusVideoRoom(const Corvanta::GenericJanusVideoRoomParameters &parameters)
{
    return StartVideoRoom(parameters, {RoomKind::GenericVideoRoom, RoomMode::Conference, 0, 25});
}

QFuture<void> StreamRoom::StartStreamToPodium(const Corvanta::GenericJanusVideoRoomParameters &parameters)
{
    return StartVideoRoom(parameters, {RoomKind::Podium, RoomMode::StreamOnly, 0, 25});
}

QFuture<void> StreamRoom::StartVideoRoom(const Corvanta::GenericJanusVideoRoomParameters &parameters,
                                         const RoomOptions &options)
{
    if (!BeginStart(parameters.roomId, false, true))
        return Corvanta::Async::MakeReadyFuture();
    interactive = true;
    connector.UseVideoRoom(parameters, options.roomKind);
    details.SetRoomIdentity(parameters.roomId);
    details.SetRoomOptions(options);
    if (!ApplyAccount()) {
        ReportStartFailure();
        return Corvanta::Async::MakeFailedFuture<void>(Corvanta::Backend::Exception("No account available", {}));
    }
    CompleteInit();
    return Corvanta::Async::MakeReadyFuture();
}

void StreamRoom::CompleteInit()
{
    accessApplier.DetermineMode(true);
    if (IsServiceRoom(details.GetRoomKind()))
        serviceMaker.MakeModeratedRoomServices();
    {
        std::lock_guard lock(memberMutex);
        initialized = true;
    }
    emit InitCompleted();
}

void StreamRoom::RoomConnected()
{
    // The core announces this on its own threads; the services made here belong to the room's thread.
    RunOnThreadOf(this, [weak = weak_from_this()] {
        if (const auto room = weak.lock())
            room->serviceMaker.MakeConnectedRoomServices();
    });
}

void StreamRoom::CreateVideoQualityAdapter()
{
    serviceMaker.MakeVideoQualityAdapter(GetLocalStreamId());
}

void StreamRoom::Connect()
{
    if (!Backend()->IsTemporaryConnectionInfo())
        SavedRoom::Remember(GetRoomId(), details.GetRoomHash(), details.GetRoomMode() == RoomMode::StreamOnly);
    const RoomKind kind = details.GetRoomKind();
    if (ConnectsToMediaServer(kind)) {
        SetRoomAudioDisabled(true);
        SetRoomVideoDisabled(true);
    }
    connector.Connect(weak_from_this(), kind, interactive);
}

void StreamRoom::ReportStartFailure()
{
    RoomConnectionFailed();
}

void StreamRoom::UpdateRoomInformation()
{
    const std::weak_ptr<StreamRoom> weak = weak_from_this();
    ThenOnThreadOf(this, Backend()->GetRoomAccessByHash(details.GetRoomHash()),
                   [weak](const Corvanta::Backend::RoomAccessEntity &entity) {
                       if (const auto room = weak.lock())
                           room->accessApplier.Apply(entity);
                   })
        .onFailed([](const Corvanta::Backend::Exception &exception) {
            LOG(Corvanta::Logger::Error, StreamRoomConnectCategory, "Error getting room access information: code=%i, %s",
                exception.GetHttpStatusCode(), exception.GetDescription().c_str());
        });
}
