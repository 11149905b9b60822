#include "RoomIdentity.h"

#include "RoomAccess.h"

#include <Corvanta/StreamIdentifier.h>

RoomIdentity::RoomIdentity(std::shared_ptr<RoomAccess> access) : access(std::move(access)) {}

bool RoomIdentity::ReplaceMode(RoomMode mode)
{
    std::lock_guard lock(mutex);
    return std::exchange(record.options.mode, mode) != mode;
}

bool RoomIdentity::ReplaceUserId(const std::string &userId)
{
    std::lock_guard lock(mutex);
    if (record.userId == userId)
        return false;
    record.userId = userId;
    const auto type = record.options.mode == RoomMode::Recording ? Corvanta::StreamType::RecordingAgent
                                                                 : Corvanta::StreamType::Participant;
    record.localStreamId = Corvanta::StreamIdentifier(type, userId, "camera").ToString(true);
    return true;
}

std::shared_ptr<RoomAccess> RoomIdentity::GetAccess() const
{
    std::lock_guard lock(mutex);
    return access;
}

RoomIdentity::AccessChange RoomIdentity::ReplaceAccess(std::shared_ptr<RoomAccess> replacement)
{
    if (!replacement)
        return AccessChange::None;
    std::lock_guard lock(mutex);
    if (access->Equals(*replacement))
        return AccessChange::None;
    const bool mfaChanged = access->IsRoomMfaRequired() != replacement->IsRoomMfaRequired();
    access = std::move(replacement);
    return mfaChanged ? AccessChange::AccessAndMfa : AccessChange::Access;
}

void RoomIdentity::ForgetRoom()
{
    std::lock_guard lock(mutex);
    record.roomId.clear();
    record.roomHash.clear();
    record.roomName.clear();
    record.roomLink.clear();
    record.telemetryRoomKey.clear();
    record.roomOwner.clear();
    record.roomPublic = false;
    record.roomLocked = false;
}
