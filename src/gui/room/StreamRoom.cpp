#include "StreamRoom.h"

#include "PinnedStreamsBroadcastHandler.h"
#include "RoomAccess.h"
#include "StreamItem.h"
#include "StreamsOrderingHandler.h"

#include "assetlibrary/DAMIntegrationService.h"
#include "assetlibrary/DAMSidecarPlaybackManager.h"
#include "assetlibrary/LodestarPlaybackManager.h"
#include "assetlibrary/SharedPlaybackManager.h"
#include "room/Drawings/DrawingsManager.h"
#include "room/ForensicWatermark.h"
#include "services/AppIntegrationsProcessMonitor.h"
#include "utils/ThreadBoundObject.h"

#include <Corvanta/Backend/AppleTVServiceClient.h>
#include <Corvanta/Backend/ChatService.h>
#include <Corvanta/Backend/ConnectivityStatsClient.h>
#include <Corvanta/Backend/ModerationService.h>
#include <Corvanta/RecordingManager.h>
#include <Corvanta/VideoFrameMetadataManager.h>
#include <Corvanta/VideoQualityAdapter.h>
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

StreamRoom::StreamRoom() : messageFanOut(MakeMessageFanOut()), roomAccess(MakeThreadBound<RoomAccess>()) {}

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

namespace {

template<typename T>
std::shared_ptr<T> CopyUnder(std::mutex &mutex, const std::shared_ptr<T> &member)
{
    std::lock_guard lock(mutex);
    return member;
}

} // namespace

// Every getter copies under the member mutex, also those the room's own text reads without a lock:
// the core's threads read them while LeaveRoom may be releasing them.
std::shared_ptr<DrawingsManager> StreamRoom::GetDrawingsManager() const
{
    return CopyUnder(memberMutex, drawingsManager);
}

std::shared_ptr<StreamsOrderingHandler> StreamRoom::GetStreamsOrderingHandler() const
{
    return CopyUnder(memberMutex, streamsOrderingHandler);
}

std::shared_ptr<PinnedStreamsBroadcastHandler> StreamRoom::GetPinnedStreamsBroadcastHandler() const
{
    return CopyUnder(memberMutex, pinnedStreamsBroadcastHandler);
}

std::shared_ptr<Corvanta::RecordingManagerInterface> StreamRoom::GetRecordingManager() const
{
    return CopyUnder(memberMutex, recordingManager);
}

std::shared_ptr<Corvanta::VideoFrameMetadataManager> StreamRoom::GetVideoFrameMetadataManager() const
{
    return CopyUnder(memberMutex, videoFrameMetadataManager);
}

std::shared_ptr<Corvanta::VideoQualityAdapter> StreamRoom::GetVideoQualityAdapter() const
{
    return CopyUnder(memberMutex, videoQualityAdapter);
}

std::shared_ptr<Corvanta::ForensicWatermark> StreamRoom::GetForensicWatermark() const
{
    return CopyUnder(memberMutex, forensicWatermark);
}

std::shared_ptr<SharedPlaybackManager> StreamRoom::GetSharedPlaybackManager() const
{
    return CopyUnder(memberMutex, sharedPlaybackManager);
}

std::shared_ptr<DAMSidecarPlaybackManager> StreamRoom::GetDAMSidecarPlaybackManager() const
{
    return CopyUnder(memberMutex, damSidecarPlaybackManager);
}

std::shared_ptr<LodestarPlaybackManager> StreamRoom::GetLodestarPlaybackManager() const
{
    return CopyUnder(memberMutex, lodestarPlaybackManager);
}

std::shared_ptr<Corvanta::Backend::ConnectivityStatsClient> StreamRoom::GetConnectivityStatsClient() const
{
    return CopyUnder(memberMutex, connectivityStatsClient);
}

std::shared_ptr<Corvanta::Backend::ModerationService> StreamRoom::GetModerationService() const
{
    return CopyUnder(memberMutex, moderationService);
}

std::shared_ptr<Corvanta::Backend::ChatService> StreamRoom::GetChatService() const
{
    return CopyUnder(memberMutex, chatService);
}

std::shared_ptr<Corvanta::DAMIntegrationService> StreamRoom::GetBoxIntegrationService() const
{
    return CopyUnder(memberMutex, boxIntegrationService);
}

std::shared_ptr<Corvanta::DAMIntegrationService> StreamRoom::GetFrameIOIntegrationService() const
{
    return CopyUnder(memberMutex, frameIOIntegrationService);
}

void StreamRoom::LeaveRoom()
{
    {
        std::unique_lock delivery(deliveryMutex);
        left = true;
    }
    // Released after the lock: their destructors and the change signals may call back into the room.
    std::vector<std::shared_ptr<void>> released;
    std::shared_ptr<DrawingsManager> drawings;
    std::shared_ptr<Corvanta::Backend::ModerationService> moderation;
    {
        std::lock_guard memberLock(memberMutex);
        initialized = false;
        {
            std::lock_guard lock(roomInfoMutex);
            roomInformation = {};
        }
        roomPublic = false;
        roomLocked = false;
        streams.Clear();
        released.push_back(std::move(videoFrameMetadataManager));
        released.push_back(std::move(videoQualityAdapter));
        released.push_back(std::move(streamsOrderingHandler));
        released.push_back(std::move(pinnedStreamsBroadcastHandler));
        released.push_back(std::move(forensicWatermark));
        drawings = std::move(drawingsManager);
        released.push_back(std::move(sharedPlaybackManager));
        released.push_back(std::move(damSidecarPlaybackManager));
        released.push_back(std::move(lodestarPlaybackManager));
        released.push_back(std::move(connectivityStatsClient));
        moderation = std::move(moderationService);
        released.push_back(std::move(boxIntegrationService));
        released.push_back(std::move(frameIOIntegrationService));
    }
    if (drawings)
        disconnect(drawings.get(), nullptr, this, nullptr);
    if (moderation)
        disconnect(moderation.get(), nullptr, this, nullptr);
    SetRoomAudioDisabled(true);
    SetRoomVideoDisabled(true);
    Corvanta::Backend::AppleTVServiceClient::Instance()->DisconnectRoom();
    AppIntegrationsProcessMonitor::Instance().Disable();
}
