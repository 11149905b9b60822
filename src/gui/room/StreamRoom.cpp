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

StreamRoom::StreamRoom()
    : messageFanOut(MakeMessageFanOut()), identity(MakeThreadBound<RoomAccess>()),
      connector(this, identity, [this] { ReportStartFailure(); }), roomDrawings(services, identity)
{
}

StreamRoom::~StreamRoom() = default;

std::string StreamRoom::GetRoomId() const
{
    return identity.Get(&Field::roomId);
}

std::string StreamRoom::GetUserId() const
{
    return identity.Get(&Field::userId);
}

std::string StreamRoom::GetLocalStreamId() const
{
    return identity.Get(&Field::localStreamId);
}

std::string StreamRoom::GetUserDisplayName() const
{
    return identity.Get(&Field::userDisplayName);
}

std::string StreamRoom::GetRoomHash() const
{
    return identity.Get(&Field::roomHash);
}

void StreamRoom::SetRoomInformation(const std::string &id, const std::string &hash)
{
    identity.Replace(&Field::roomHash, hash);
    SetRoomIdentity(id);
}

std::string StreamRoom::GetRoomName() const
{
    return identity.Get(&Field::roomName);
}

void StreamRoom::SetRoomName(const std::string &name)
{
    if (const auto old = identity.Replace(&Field::roomName, name))
        emit RoomNameChanged(*old, name);
}

std::string StreamRoom::GetRoomOwner() const
{
    return identity.Get(&Field::roomOwner);
}

void StreamRoom::SetRoomOwner(const std::string &owner)
{
    if (const auto old = identity.Replace(&Field::roomOwner, owner))
        emit RoomOwnerChanged(*old, owner);
}

std::string StreamRoom::GetRoomLink() const
{
    return identity.Get(&Field::roomLink);
}

void StreamRoom::SetRoomLink(const std::string &link)
{
    if (identity.Replace(&Field::roomLink, link))
        emit RoomLinkChanged();
}

std::string StreamRoom::GetTelemetryRoomKey() const
{
    return identity.Get(&Field::telemetryRoomKey);
}

void StreamRoom::SetTelemetryRoomKey(const std::string &key)
{
    identity.Replace(&Field::telemetryRoomKey, key);
}

bool StreamRoom::IsRoomPublic() const
{
    return identity.Get(&Field::roomPublic);
}

void StreamRoom::SetRoomPublic(bool value)
{
    if (identity.Replace(&Field::roomPublic, value))
        emit IsRoomPublicChanged();
}

bool StreamRoom::IsRoomLocked() const
{
    return identity.Get(&Field::roomLocked);
}

void StreamRoom::SetRoomLockedFlag(bool value)
{
    if (identity.Replace(&Field::roomLocked, value))
        emit IsRoomLockedChanged();
}

int StreamRoom::GetLobbyParticipantCount() const
{
    return identity.Get(&Field::lobbyParticipantCount);
}

void StreamRoom::SetLobbyParticipantCount(int count)
{
    if (identity.Replace(&Field::lobbyParticipantCount, count))
        emit LobbyParticipantCountChanged();
}

void StreamRoom::SetUserId(const std::string &userId)
{
    if (identity.ReplaceUserId(userId))
        emit UserIdChanged();
}

void StreamRoom::SetUserDisplayName(const std::string &name)
{
    if (identity.Replace(&Field::userDisplayName, name))
        emit UserDisplayNameChanged();
}

std::string StreamRoom::GetUserEmail() const
{
    return identity.Get(&Field::userEmail);
}

void StreamRoom::SetUserEmail(const std::string &email)
{
    if (identity.Replace(&Field::userEmail, email))
        emit UserEmailChanged();
}

std::string StreamRoom::GetUserAuthType() const
{
    return identity.Get(&Field::userAuthType);
}

void StreamRoom::SetUserAuthType(const std::string &authType)
{
    if (identity.Replace(&Field::userAuthType, authType))
        emit UserAuthTypeChanged();
}

RoomOptions StreamRoom::GetRoomOptions() const
{
    return identity.Get(&Field::options);
}

void StreamRoom::SetRoomOptions(const RoomOptions &options)
{
    if (identity.Replace(&Field::options, options))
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
    return identity.GetAccess();
}

void StreamRoom::SetRoomAccess(std::shared_ptr<RoomAccess> access)
{
    const auto change = identity.ReplaceAccess(std::move(access));
    if (change == RoomIdentity::AccessChange::None)
        return;
    if (change == RoomIdentity::AccessChange::AccessAndMfa)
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

void StreamRoom::LeaveRoom()
{
    {
        std::unique_lock delivery(deliveryMutex);
        left = true;
    }
    // Released after the lock: their destructors and the change signals may call back into the room.
    RoomServiceSet::Released released;
    {
        std::lock_guard memberLock(memberMutex);
        initialized = false;
        identity.ForgetRoom();
        streams.Clear();
        released = services.TakeForLeave();
    }
    const auto &drawings = released.drawings;
    const auto &moderation = released.moderation;
    if (drawings)
        disconnect(drawings.get(), nullptr, this, nullptr);
    if (moderation)
        disconnect(moderation.get(), nullptr, this, nullptr);
    SetRoomAudioDisabled(true);
    SetRoomVideoDisabled(true);
    Corvanta::Backend::AppleTVServiceClient::Instance()->DisconnectRoom();
    AppIntegrationsProcessMonitor::Instance().Disable();
}
