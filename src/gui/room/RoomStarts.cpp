/*
 * Points the room at a new target and completes its set-up, either at once or when the backend
 * answers. Each start first asks the stay whether to go on, then writes identity and options into
 * the details, and only then fetches or completes. Interactive starts and refreshes share
 * FetchAccess, and the generic and Podium starts share StartVideoRoom. Answers arrive later, so
 * they hold the room weakly and check that it still exists before touching it.
 */
#include "RoomStarts.h"

#include "RoomAccessApplier.h"
#include "RoomConnector.h"
#include "RoomDetails.h"
#include "RoomStay.h"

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

constexpr auto RoomStartsCategory = "LiveRoom";

std::shared_ptr<Corvanta::Backend::BackendAPIService> RoomStartsBackend()
{
    return Corvanta::Backend::BackendAPIService::Instance();
}

} // namespace

RoomStarts::RoomStarts(Room room, RoomStay &stay, RoomDetails &details, RoomConnector &connector,
                       RoomAccessApplier &accessApplier)
    : room(std::move(room)), stay(stay), details(details), connector(connector), accessApplier(accessApplier)
{
}

bool RoomStarts::ApplyAccount()
{
    // Without an account nothing is written to the details, and the caller ends the start through
    // NoAccount.
    const auto account = Corvanta::Backend::AccountService::Instance()->GetAccountInfo();
    if (!account) {
        LOG(Corvanta::Logger::Error, RoomStartsCategory, "Error getting account information");
        return false;
    }
    details.SetUserId(account->userId);
    details.SetUserDisplayName(account->displayName);
    details.SetUserEmail(account->email);
    // The checks are not exclusive and the last match wins: an account that is both guest and SSO
    // ends as "SSO", and one with all three flags as "Okta".
    if (account->isGuest)
        details.SetUserAuthType("Guest");
    if (account->isSso)
        details.SetUserAuthType("SSO");
    if (account->isOkta)
        details.SetUserAuthType("Okta");
    return true;
}

QFuture<void> RoomStarts::StartInteractive(const std::string &roomHash, const RoomOptions &options)
{
    // Has to run before SetRoomHash: the callback reads the hash the room has now, and afterwards
    // it would already return the new one. A refused start returns a finished future and changes
    // nothing here.
    if (!stay.Begin(roomHash, [this] { return details.GetRoomHash(); }, true, true))
        return Corvanta::Async::MakeReadyFuture();
    details.SetRoomHash(roomHash);
    details.SetRoomOptions(options);
    // Checked before the request, so no access is fetched for a user without an account.
    if (!ApplyAccount())
        return NoAccount();
    return FetchAccess(roomHash, true);
}

QFuture<void> RoomStarts::StartNoninteractive(const Corvanta::ServerConnectionParameters &server,
                                              const Corvanta::StreamKeyConnectionParameters &streamKey,
                                              const std::string &roomId, const RoomOptions &options)
{
    if (!stay.Begin(roomId, [this] { return details.GetRoomId(); }, false, false))
        return Corvanta::Async::MakeReadyFuture();
    connector.UseStreamKey(server, streamKey);
    details.SetRoomIdentity(roomId);
    details.SetRoomOptions(options);
    // Set before the stream key request below, so that the request is made with this server's
    // connection info in place.
    RoomStartsBackend()->OverrideConnectionInfo({server.hostname, server.port, Corvanta::Diagnostics::GetUserAgent(), 2});
    // A weak handle, so that a pending answer doesn't keep the room alive.
    const std::weak_ptr<void> weak = room.lifetime();
    return ThenOnThreadOf(room.context, RoomStartsBackend()->GetStreamKeyInfo(streamKey.streamKey),
                          [this, weak](const Corvanta::Backend::StreamKeyInfoEntity &info) {
                              LOG(Corvanta::Logger::Debug, RoomStartsCategory,
                                  "Stream key info: user ID = %s, device ID = %s", info.userId.c_str(),
                                  info.deviceId.c_str());
                              // Nothing of this object may be used before this lock succeeds.
                              // Holding the result keeps the room alive until completeInit
                              // returns.
                              const auto held = weak.lock();
                              if (!held)
                                  return;
                              // The user and device come from the stream key, not an account, and
                              // must be written before the set-up completes.
                              details.SetUserId(info.userId);
                              connector.SetStreamKeyDevice(info.deviceId);
                              room.completeInit();
                          })
        .onFailed(room.context, [this, weak](const Corvanta::Backend::Exception &exception) {
            // Handling the exception here makes the returned future finish normally, so the caller
            // learns of the failure through reportFailure and not from the future.
            LOG(Corvanta::Logger::Error, RoomStartsCategory, "Error getting stream key info: code=%i, %s",
                exception.GetHttpStatusCode(), exception.GetDescription().c_str());
            if (weak.lock())
                room.reportFailure(exception.GetDescription());
        });
}

QFuture<void> RoomStarts::StartGenericJanusVideoRoom(const Corvanta::GenericJanusVideoRoomParameters &parameters)
{
    // The values are kind, mode, layout and most visible streams. KeepsStartMode holds for this
    // kind and for Podium, so the mode chosen here stays.
    return StartVideoRoom(parameters, {RoomKind::GenericVideoRoom, RoomMode::Conference, 0, 25});
}

QFuture<void> RoomStarts::StartStreamToPodium(const Corvanta::GenericJanusVideoRoomParameters &parameters)
{
    return StartVideoRoom(parameters, {RoomKind::Podium, RoomMode::StreamOnly, 0, 25});
}

QFuture<void> RoomStarts::StartVideoRoom(const Corvanta::GenericJanusVideoRoomParameters &parameters,
                                         const RoomOptions &options)
{
    if (!stay.Begin(parameters.roomId, [this] { return details.GetRoomId(); }, true, true))
        return Corvanta::Async::MakeReadyFuture();
    connector.UseVideoRoom(parameters, options.roomKind);
    details.SetRoomIdentity(parameters.roomId);
    details.SetRoomOptions(options);
    // The connector and the details already point at the new room when this fails.
    if (!ApplyAccount())
        return NoAccount();
    // No access answer is awaited on this path, so the set-up completes before the method returns.
    room.completeInit();
    return Corvanta::Async::MakeReadyFuture();
}

void RoomStarts::UpdateRoomInformation()
{
    // The future can be dropped: that doesn't cancel the request, and a failed refresh is only
    // logged, leaving the room with the access it had.
    FetchAccess(details.GetRoomHash(), false);
}

QFuture<void> RoomStarts::FetchAccess(const std::string &roomHash, bool completeInit)
{
    const std::weak_ptr<void> weak = room.lifetime();
    return ThenOnThreadOf(room.context, RoomStartsBackend()->GetRoomAccessByHash(roomHash),
                          [this, weak, completeInit](const Corvanta::Backend::RoomAccessEntity &entity) {
                              const auto held = weak.lock();
                              if (!held)
                                  return;
                              // The result matters only to a refresh; a start completes its set-up
                              // whatever Apply returned.
                              const bool granted = accessApplier.Apply(entity);
                              // The set-up decides the mode itself, with the rooms last entered
                              // stream-only; a refresh decides it from the new access alone.
                              if (completeInit)
                                  room.completeInit();
                              else if (granted)
                                  accessApplier.DetermineMode(false);
                          })
        .onFailed(room.context, [this, weak, completeInit](const Corvanta::Backend::Exception &exception) {
            LOG(Corvanta::Logger::Error, RoomStartsCategory, "Error getting room access information: code=%i, %s",
                exception.GetHttpStatusCode(), exception.GetDescription().c_str());
            if (completeInit && weak.lock())
                room.reportFailure(exception.GetDescription());
        });
}

QFuture<void> RoomStarts::NoAccount()
{
    const Corvanta::Backend::Exception failure("No account available", {});
    // The reason goes out both ways, to the room now and to the caller in the failed future.
    room.reportFailure(failure.GetDescription());
    return Corvanta::Async::MakeFailedFuture<void>(failure);
}
