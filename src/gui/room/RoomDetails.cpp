/*
 * Gives the room's and the user's details a get, set and announce interface over the shared
 * RoomIdentity, holding no copy of its own. Each plain field is named by a member pointer into the
 * identity's record, and the identity reports whether a write changed anything, which decides if a
 * signal goes out. Signals follow the write, so a directly connected listener that reads back
 * finds the new value.
 */
#include "RoomDetails.h"

#include "RoomAccess.h"
#include "RoomIdentity.h"
#include "RoomServiceSet.h"

#include "room/ForensicWatermark.h"

namespace {
using Field = RoomIdentity::Record;
} // namespace

// Both are kept as references and must outlive this object.
RoomDetails::RoomDetails(RoomIdentity &identity, const RoomServiceSet &services)
    : identity(identity), services(services)
{
}

std::string RoomDetails::GetRoomId() const
{
    return identity.Get(&Field::roomId);
}

std::string RoomDetails::GetUserId() const
{
    return identity.Get(&Field::userId);
}

std::string RoomDetails::GetUserDisplayName() const
{
    return identity.Get(&Field::userDisplayName);
}

std::string RoomDetails::GetLocalStreamId() const
{
    return identity.Get(&Field::localStreamId);
}

// The hash goes first because it has no signal of its own: a listener woken by RoomIdChanged then
// already reads the new hash. They are two separate writes, so another thread can see the new hash
// beside the old id.
void RoomDetails::SetRoomInformation(const std::string &id, const std::string &hash)
{
    SetRoomHash(hash);
    SetRoomIdentity(id);
}

void RoomDetails::SetRoomIdentity(const std::string &roomId)
{
    if (!identity.Replace(&Field::roomId, roomId))
        return;
    // The watermark may be absent. It is given the id before the signal, so listeners run with it
    // already up to date.
    if (const auto watermark = services.GetForensicWatermark())
        watermark->SetRoomId(roomId);
    emit RoomIdChanged();
}

std::string RoomDetails::GetRoomHash() const
{
    return identity.Get(&Field::roomHash);
}

// Changes silently; code that needs the new hash has to read it.
void RoomDetails::SetRoomHash(const std::string &hash)
{
    identity.Replace(&Field::roomHash, hash);
}

std::string RoomDetails::GetRoomName() const
{
    return identity.Get(&Field::roomName);
}

void RoomDetails::SetRoomName(const std::string &name)
{
    // The test is whether an old value came back, not what it says. Going from an empty name to
    // "A" announces ("", "A"), and setting "A" again announces nothing.
    if (const auto old = identity.Replace(&Field::roomName, name))
        emit RoomNameChanged(*old, name);
}

std::string RoomDetails::GetRoomOwner() const
{
    return identity.Get(&Field::roomOwner);
}

void RoomDetails::SetRoomOwner(const std::string &owner)
{
    if (const auto old = identity.Replace(&Field::roomOwner, owner))
        emit RoomOwnerChanged(*old, owner);
}

std::string RoomDetails::GetRoomLink() const
{
    return identity.Get(&Field::roomLink);
}

void RoomDetails::SetRoomLink(const std::string &link)
{
    if (identity.Replace(&Field::roomLink, link))
        emit RoomLinkChanged();
}

std::string RoomDetails::GetTelemetryRoomKey() const
{
    return identity.Get(&Field::telemetryRoomKey);
}

void RoomDetails::SetTelemetryRoomKey(const std::string &key)
{
    identity.Replace(&Field::telemetryRoomKey, key);
}

bool RoomDetails::IsRoomPublic() const
{
    return identity.Get(&Field::roomPublic);
}

void RoomDetails::SetRoomPublic(bool value)
{
    if (identity.Replace(&Field::roomPublic, value))
        emit IsRoomPublicChanged();
}

bool RoomDetails::IsRoomLocked() const
{
    return identity.Get(&Field::roomLocked);
}

void RoomDetails::SetRoomLockedFlag(bool value)
{
    if (identity.Replace(&Field::roomLocked, value))
        emit IsRoomLockedChanged();
}

int RoomDetails::GetLobbyParticipantCount() const
{
    return identity.Get(&Field::lobbyParticipantCount);
}

void RoomDetails::SetLobbyParticipantCount(int count)
{
    // The unknown count is handled like any other number: going from 3 to -1 is announced, and no
    // range is checked.
    if (identity.Replace(&Field::lobbyParticipantCount, count))
        emit LobbyParticipantCountChanged();
}

// Uses the identity's own user id call, not the plain field write, because the local stream id has
// to change with it. No separate signal tells of the stream id, so its readers should follow
// UserIdChanged.
void RoomDetails::SetUserId(const std::string &userId)
{
    if (identity.ReplaceUserId(userId))
        emit UserIdChanged();
}

void RoomDetails::SetUserDisplayName(const std::string &name)
{
    if (identity.Replace(&Field::userDisplayName, name))
        emit UserDisplayNameChanged();
}

std::string RoomDetails::GetUserEmail() const
{
    return identity.Get(&Field::userEmail);
}

void RoomDetails::SetUserEmail(const std::string &email)
{
    if (identity.Replace(&Field::userEmail, email))
        emit UserEmailChanged();
}

std::string RoomDetails::GetUserAuthType() const
{
    return identity.Get(&Field::userAuthType);
}

void RoomDetails::SetUserAuthType(const std::string &authType)
{
    if (identity.Replace(&Field::userAuthType, authType))
        emit UserAuthTypeChanged();
}

RoomOptions RoomDetails::GetRoomOptions() const
{
    return identity.Get(&Field::options);
}

void RoomDetails::SetRoomOptions(const RoomOptions &options)
{
    // Sent for a change in any option, so a listener may find the mode itself unchanged.
    if (identity.Replace(&Field::options, options))
        emit RoomModeChanged();
}

// Replaces the mode alone. Reading the options, editing them and setting them back could undo
// another thread's change to a different option.
void RoomDetails::SetRoomMode(RoomMode mode)
{
    if (identity.ReplaceMode(mode))
        emit RoomModeChanged();
}

std::shared_ptr<RoomAccess> RoomDetails::GetRoomAccess() const
{
    return identity.GetAccess();
}

void RoomDetails::SetRoomAccess(std::shared_ptr<RoomAccess> access)
{
    // The identity compares old and new access and sorts the outcome into three: no change sends
    // nothing, a change that touches MFA sends IsRoomMFAChanged and then RoomAccessChanged, and
    // any other change sends only the latter.
    const auto change = identity.ReplaceAccess(std::move(access));
    if (change == RoomIdentity::AccessChange::None)
        return;
    if (change == RoomIdentity::AccessChange::AccessAndMfa)
        emit IsRoomMFAChanged();
    emit RoomAccessChanged();
}

// Asks the current access each time, so the answer follows SetRoomAccess. The returned pointer
// keeps that access alive during the call, even if another thread replaces it, and is used
// unchecked because the identity must always hold one.
bool RoomDetails::IsRoomMFA() const
{
    return GetRoomAccess()->IsRoomMfaRequired();
}
