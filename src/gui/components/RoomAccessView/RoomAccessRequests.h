#pragma once

#include <QFuture>

#include <string>

namespace Corvanta::Backend {
struct RoomAccessEntity;
}

// The room-access requests: each asks the back end and finishes when the user may go on, or fails with a
// Corvanta::RoomAccessException whose code says what the user must do first. Back-end failures become
// codes too; any other failure passes unchanged. They return at once; the outcome arrives on whichever
// thread finishes the chain.
namespace Corvanta {

// The back end's answer when the user may join the room, or ask to enter it while it is locked.
QFuture<Backend::RoomAccessEntity> RoomAccessWithHash(const std::string &roomHash);
// Finishes when the invite may be accepted (code 6 when it is not valid).
QFuture<void> ValidateSpecialInvite(const std::string &inviteId, const std::string &roomId);
// The hash of the room that the accepted invite opens (code 7 when it is not accepted).
QFuture<std::string> AcceptSpecialInvite(const std::string &inviteId, const std::string &roomId);

// The check on a room query's answer: a ready future of the entity when the user may go on, the
// second-factor check (which then fails with code 1) when the room asks for a code; throws the other codes,
// and std::bad_optional_access for a signed-in answer without the user's access.
QFuture<Backend::RoomAccessEntity> DecideRoomAccess(const Backend::RoomAccessEntity &entity,
                                                    const std::string &roomHash);

// How an invite token appears in a log line: its first characters only, since the token alone opens the room.
std::string InviteTokenForLog(const std::string &inviteId);

} // namespace Corvanta
