#include "RoomAccessRequests.h"

#include "RoomAccessException.h"

#include <Corvanta/Backend/AccountService.h>
#include <Corvanta/Backend/BackendAPIService.h>
#include <Corvanta/Backend/RoomAccessEntity.h>
#include <Corvanta/Backend/SpecialInviteEntity.h>
#include <Corvanta/Exceptions.h>
#include <Corvanta/Logger.h>

namespace Corvanta {
namespace {

constexpr auto RoomAccessRequestsCategory = "RoomAccess";
constexpr size_t LoggedTokenLength = 4;

using Backend::RoomAccessEntity;

int RoomQueryFailureCode(const HTTP::Exception &failure)
{
    const std::string &description = failure.GetDescription();
    if (description.find("40402") != std::string::npos)
        return 8;
    if (description.find("40400") != std::string::npos)
        return 10;
    if (description.find("40401") != std::string::npos)
        return 9;
    switch (failure.GetParsedHttpStatusCode()) {
    case HTTP::HttpStatusCode::Unauthorized:
    case HTTP::HttpStatusCode::NotFound:
        return 3;
    default:
        return 0;
    }
}

void LogFailure(const char *format, const HTTP::Exception &failure)
{
    LOG(Logger::Error, RoomAccessRequestsCategory, format, failure.GetHttpStatusCode(), failure.GetDescription().c_str());
}

} // namespace

QFuture<RoomAccessEntity> DecideRoomAccess(const RoomAccessEntity &entity, const std::string &roomHash)
{
    if (!entity.room && !entity.minimalRoom)
        throw RoomAccessException(3);
    const Backend::MinimalRoomEntity room =
        entity.room ? static_cast<Backend::MinimalRoomEntity>(*entity.room) : *entity.minimalRoom;
    if (entity.accessKind == 0)
        throw RoomAccessException(room.isPublic ? 4 : 5, roomHash);
    // A signed-in answer without any user-access record fails with the optional's own exception.
    const Backend::MinimalUserAccessEntity user = entity.userAccess
                                                      ? static_cast<Backend::MinimalUserAccessEntity>(*entity.userAccess)
                                                      : entity.minimalUserAccess.value();
    if (user.canJoin)
        return QtFuture::makeReadyFuture(entity);
    if (!user.hasAccess)
        throw RoomAccessException(3);
    if (room.isMfaRequired && !user.mfaWaiverB && !user.mfaWaiverA) {
        if (!user.hasMfa)
            throw RoomAccessException(2, roomHash);
        return Backend::AccountService::Instance()->CheckMFAState().then(
            QtFuture::Launch::Sync, [roomHash]() -> RoomAccessEntity { throw RoomAccessException(1, roomHash); });
    }
    // A locked room lets the user ask the host from the lobby.
    if (room.isLocked)
        return QtFuture::makeReadyFuture(entity);
    throw RoomAccessException(0);
}

std::string InviteTokenForLog(const std::string &inviteId)
{
    return inviteId.substr(0, LoggedTokenLength) + "...";
}

QFuture<RoomAccessEntity> RoomAccessWithHash(const std::string &roomHash)
{
    return Backend::BackendAPIService::Instance()
        ->GetRoomAccessByHash(roomHash)
        .then(QtFuture::Launch::Sync, [roomHash](const RoomAccessEntity &entity) { return DecideRoomAccess(entity, roomHash); })
        .unwrap()
        .onFailed([](const Backend::Exception &failure) -> RoomAccessEntity {
            LogFailure("Error getting room access information: code=%i, %s", failure);
            throw RoomAccessException(RoomQueryFailureCode(failure));
        });
}

QFuture<std::string> AcceptSpecialInvite(const std::string &inviteId, const std::string &roomId)
{
    return Backend::BackendAPIService::Instance()
        ->AcceptSpecialInvite(roomId, inviteId)
        .then(QtFuture::Launch::Sync,
              [inviteId, roomId](const Backend::AcceptedSpecialInviteEntity &accepted) {
                  if (accepted.isAccepted)
                      return accepted.roomHash;
                  LOG(Logger::Error, RoomAccessRequestsCategory, "Special invite not accepted: expiration=%s roomId=%s inviteId=%s",
                      accepted.expiration.c_str(), roomId.c_str(), InviteTokenForLog(inviteId).c_str());
                  throw RoomAccessException(7);
              })
        .onFailed([](const Backend::Exception &failure) -> std::string {
            LogFailure("Error accepting special invite: code=%i, %s", failure);
            throw RoomAccessException(0);
        });
}

QFuture<void> ValidateSpecialInvite(const std::string &inviteId, const std::string &roomId)
{
    return Backend::BackendAPIService::Instance()
        ->ValidateSpecialInvite(roomId, inviteId)
        .then(QtFuture::Launch::Sync,
              [inviteId, roomId](const Backend::ValidatedSpecialInviteEntity &validated) {
                  if (validated.isValid)
                      return;
                  LOG(Logger::Error, RoomAccessRequestsCategory, "Special invite is not valid: isUsed=%i roomId=%s inviteId=%s",
                      validated.isUsed ? 1 : 0, roomId.c_str(), InviteTokenForLog(inviteId).c_str());
                  throw RoomAccessException(6);
              })
        .onFailed([](const Backend::Exception &failure) {
            LogFailure("Error accepting validating invite: code=%i, %s", failure);
            throw RoomAccessException(0);
        });
}

} // namespace Corvanta
