#include "StreamRoom.h"

#include "PinnedStreamsBroadcastHandler.h"
#include "RoomAccess.h"
#include "StreamItem.h"
#include "StreamsOrderingHandler.h"

#include "components/Drawings/DrawingsManager.h"

#include <Corvanta/RecordingManager.h>
#include <Corvanta/StreamIdentifier.h>
#include <Corvanta/VideoRoom.h>

namespace {

// Stores the value and reports whether it changed; the caller emits after unlocking.
template<typename T>
bool Replace(T &stored, const T &value)
{
    if (stored == value)
        return false;
    stored = value;
    return true;
}

} // namespace

// The ordering handler exists from the start: stream items made before the room is set up still
// read and write their pins through it.
StreamRoom::StreamRoom()
    : roomAccess(std::make_shared<RoomAccess>()), streamsOrderingHandler(std::make_shared<StreamsOrderingHandler>(this))
{
}

StreamRoom::~StreamRoom() = default;

std::string StreamRoom::GetRoomId() const
{
    std::lock_guard lock(roomInfoMutex);
    return roomInformation.id;
}

std::string StreamRoom::GetUserId() const
{
    std::lock_guard lock(roomInfoMutex);
    return userInformation.id;
}

std::string StreamRoom::GetLocalStreamId() const
{
    std::lock_guard lock(roomInfoMutex);
    return localStreamId;
}

std::string StreamRoom::GetUserDisplayName() const
{
    std::lock_guard lock(roomInfoMutex);
    return userInformation.displayName;
}

std::string StreamRoom::GetRoomHash() const
{
    std::lock_guard lock(roomInfoMutex);
    return roomInformation.hash;
}

void StreamRoom::SetRoomInformation(const std::string &id, const std::string &hash)
{
    {
        std::lock_guard lock(roomInfoMutex);
        roomInformation.hash = hash;
    }
    SetRoomIdentity(id);
}

std::string StreamRoom::GetRoomName() const
{
    std::lock_guard lock(roomInfoMutex);
    return roomInformation.name;
}

void StreamRoom::SetRoomName(const std::string &name)
{
    std::string old;
    {
        std::lock_guard lock(roomInfoMutex);
        old = roomInformation.name;
        if (!Replace(roomInformation.name, name))
            return;
    }
    emit RoomNameChanged(old, name);
}

std::string StreamRoom::GetRoomOwner() const
{
    std::lock_guard lock(roomInfoMutex);
    return roomInformation.owner;
}

void StreamRoom::SetRoomOwner(const std::string &owner)
{
    std::string old;
    {
        std::lock_guard lock(roomInfoMutex);
        old = roomInformation.owner;
        if (!Replace(roomInformation.owner, owner))
            return;
    }
    emit RoomOwnerChanged(old, owner);
}

std::string StreamRoom::GetRoomLink() const
{
    std::lock_guard lock(roomInfoMutex);
    return roomInformation.link;
}

void StreamRoom::SetRoomLink(const std::string &link)
{
    {
        std::lock_guard lock(roomInfoMutex);
        if (!Replace(roomInformation.link, link))
            return;
    }
    emit RoomLinkChanged();
}

std::string StreamRoom::GetTelemetryRoomKey() const
{
    std::lock_guard lock(roomInfoMutex);
    return roomInformation.telemetryKey;
}

void StreamRoom::SetTelemetryRoomKey(const std::string &key)
{
    std::lock_guard lock(roomInfoMutex);
    roomInformation.telemetryKey = key;
}

void StreamRoom::SetRoomPublic(bool value)
{
    if (roomPublic.exchange(value) != value)
        emit IsRoomPublicChanged();
}

void StreamRoom::SetRoomLockedFlag(bool value)
{
    if (roomLocked.exchange(value) != value)
        emit IsRoomLockedChanged();
}

int StreamRoom::GetLobbyParticipantCount() const
{
    std::lock_guard lock(roomInfoMutex);
    return lobbyParticipantCount;
}

void StreamRoom::SetLobbyParticipantCount(int count)
{
    {
        std::lock_guard lock(roomInfoMutex);
        if (!Replace(lobbyParticipantCount, count))
            return;
    }
    emit LobbyParticipantCountChanged();
}

void StreamRoom::SetUserId(const std::string &userId)
{
    {
        std::lock_guard lock(roomInfoMutex);
        if (!Replace(userInformation.id, userId))
            return;
        // A recording client takes part as the recording agent, not as a participant.
        const auto type = roomOptions.mode == RoomMode::Recording ? Corvanta::StreamType::RecordingAgent
                                                                  : Corvanta::StreamType::Participant;
        localStreamId = Corvanta::StreamIdentifier(type, userId, "camera").ToString(true);
    }
    emit UserIdChanged();
}

void StreamRoom::SetUserDisplayName(const std::string &name)
{
    {
        std::lock_guard lock(roomInfoMutex);
        if (!Replace(userInformation.displayName, name))
            return;
    }
    emit UserDisplayNameChanged();
}

std::string StreamRoom::GetUserEmail() const
{
    std::lock_guard lock(roomInfoMutex);
    return userInformation.email;
}

void StreamRoom::SetUserEmail(const std::string &email)
{
    {
        std::lock_guard lock(roomInfoMutex);
        if (!Replace(userInformation.email, email))
            return;
    }
    emit UserEmailChanged();
}

std::string StreamRoom::GetUserAuthType() const
{
    std::lock_guard lock(roomInfoMutex);
    return userInformation.authType;
}

void StreamRoom::SetUserAuthType(const std::string &authType)
{
    {
        std::lock_guard lock(roomInfoMutex);
        if (!Replace(userInformation.authType, authType))
            return;
    }
    emit UserAuthTypeChanged();
}

RoomOptions StreamRoom::GetRoomOptions() const
{
    std::lock_guard lock(roomInfoMutex);
    return roomOptions;
}

void StreamRoom::SetRoomOptions(const RoomOptions &options)
{
    {
        std::lock_guard lock(roomInfoMutex);
        if (!Replace(roomOptions, options))
            return;
    }
    emit RoomModeChanged();
}

void StreamRoom::SetRoomMode(RoomMode mode)
{
    RoomOptions options = GetRoomOptions();
    options.mode = mode;
    SetRoomOptions(options);
}

std::shared_ptr<RoomAccess> StreamRoom::GetRoomAccess() const
{
    std::lock_guard lock(roomInfoMutex);
    return roomAccess;
}

void StreamRoom::SetRoomAccess(std::shared_ptr<RoomAccess> access)
{
    if (!access)
        return;
    bool mfaChanged = false;
    {
        std::lock_guard lock(roomInfoMutex);
        if (roomAccess->Equals(*access))
            return;
        mfaChanged = roomAccess->IsRoomMfaRequired() != access->IsRoomMfaRequired();
        roomAccess = std::move(access);
    }
    if (mfaChanged)
        emit IsRoomMFAChanged();
    emit RoomAccessChanged();
}

bool StreamRoom::IsRoomMFA() const
{
    return GetRoomAccess()->IsRoomMfaRequired();
}

void StreamRoom::SetRoomAudioDisabled(bool disabled)
{
    if (roomAudioDisabled.exchange(disabled) != disabled)
        emit IsRoomAudioDisabledChanged();
}

void StreamRoom::SetRoomVideoDisabled(bool disabled)
{
    if (roomVideoDisabled.exchange(disabled) != disabled)
        emit IsRoomVideoDisabledChanged();
}

void StreamRoom::SetRoomAudioPlaybackMuted(bool muted)
{
    if (roomAudioPlaybackMuted.exchange(muted) != muted)
        emit IsRoomAudioPlaybackMutedChanged();
}

bool StreamRoom::IsInitialized() const
{
    std::lock_guard lock(memberMutex);
    return initialized;
}

std::shared_ptr<DrawingsManager> StreamRoom::GetDrawingsManager() const
{
    std::lock_guard lock(memberMutex);
    return drawingsManager;
}

std::shared_ptr<StreamsOrderingHandler> StreamRoom::GetStreamsOrderingHandler() const
{
    std::lock_guard lock(memberMutex);
    return streamsOrderingHandler;
}

std::shared_ptr<PinnedStreamsBroadcastHandler> StreamRoom::GetPinnedStreamsBroadcastHandler() const
{
    std::lock_guard lock(memberMutex);
    return pinnedStreamsBroadcastHandler;
}

std::shared_ptr<Corvanta::RecordingManagerInterface> StreamRoom::GetRecordingManager() const
{
    std::lock_guard lock(memberMutex);
    return recordingManager;
}

void StreamRoom::LeaveRoom()
{
    std::shared_ptr<DrawingsManager> drawings;
    std::shared_ptr<StreamsOrderingHandler> ordering;
    std::shared_ptr<PinnedStreamsBroadcastHandler> pinned;
    {
        std::lock_guard memberLock(memberMutex);
        initialized = false;
        {
            std::lock_guard lock(roomInfoMutex);
            roomInformation = {};
        }
        roomPublic = false;
        roomLocked = false;
        {
            std::lock_guard lock(streamMapMutex);
            streams.clear();
        }
        ordering = std::move(streamsOrderingHandler);
        pinned = std::move(pinnedStreamsBroadcastHandler);
        drawings = std::move(drawingsManager);
    }
    // The change signals and the services' destructors run outside the room's locks: their receivers
    // may call back into the room.
    SetRoomAudioDisabled(true);
    SetRoomVideoDisabled(true);
    if (drawings)
        disconnect(drawings.get(), nullptr, this, nullptr);
}
