#include "StreamRoom.h"

#include "PinnedStreamsBroadcastHandler.h"
#include "RoomAccess.h"
#include "SavedRoom.h"
#include "StreamsOrderingHandler.h"

#include "services/AppIntegrationsProcessMonitor.h"
#include "assetlibrary/DAMIntegrationService.h"
#include "assetlibrary/DAMSidecarPlaybackManager.h"
#include "assetlibrary/LodestarPlaybackManager.h"
#include "assetlibrary/SharedPlaybackManager.h"
#include "room/Drawings/DrawingsManager.h"
#include "room/ForensicWatermark.h"
#include "utils/ThreadBoundObject.h"
#include "utils/ThreadHandOff.h"

#include <Corvanta/Async.h>
#include <Corvanta/Backend/AccountService.h>
#include <Corvanta/Backend/AppleTVServiceClient.h>
#include <Corvanta/Backend/ChatService.h>
#include <Corvanta/Backend/ConnectivityStatsClient.h>
#include <Corvanta/Backend/DAMServiceClient.h>
#include <Corvanta/Backend/ModerationService.h>
#include <Corvanta/Backend/BackendAPIService.h>
#include <Corvanta/Backend/RoomAccessEntity.h>
#include <Corvanta/Backend/RoomConnectionInfo.h>
#include <Corvanta/Diagnostics.h>
#include <Corvanta/Exceptions.h>
#include <Corvanta/Logger.h>
#include <Corvanta/OutgoingStream.h>
#include <Corvanta/OutgoingStreamManager.h>
#include <Corvanta/RecordingManager.h>
#include <Corvanta/RemoteInputHandler.h>
#include <Corvanta/Stream/AudioPlaybackDeviceManager.h>
#include <Corvanta/StreamCapture.h>
#include <Corvanta/VideoFrameMetadataManager.h>
#include <Corvanta/VideoQualityAdapter.h>
#include <Corvanta/VideoRoom.h>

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
    if (!services.GetDrawingsManager()) {
        auto drawings = MakeThreadBound<DrawingsManager>(weak_from_this());
        connect(drawings.get(), &DrawingsManager::DrawingsEnabledChanged, this, &StreamRoom::DrawingsEnabledChanged);
        services.Set(&Slot::drawingsManager, std::move(drawings));
    }
    if (!services.GetStreamsOrderingHandler()) {
        auto ordering = MakeThreadBound<StreamsOrderingHandler>(this);
        services.Set(&Slot::streamsOrderingHandler, std::move(ordering));
    }
    if (!services.GetVideoFrameMetadataManager()) {
        auto metadata = MakeThreadBound<Corvanta::VideoFrameMetadataManager>();
        services.Set(&Slot::videoFrameMetadataManager, std::move(metadata));
    }
    if (!services.GetForensicWatermark()) {
        auto watermark = MakeThreadBound<Corvanta::ForensicWatermark>(GetRoomId());
        services.Set(&Slot::forensicWatermark, std::move(watermark));
    }
}

bool StreamRoom::BeginStart(const std::string &target, bool byHash, bool emptyCountsAsEqual)
{
    {
        std::lock_guard lock(memberMutex);
        const std::string current = byHash ? GetRoomHash() : GetRoomId();
        if (initialized && (target == current || (emptyCountsAsEqual && target.empty())))
            return false;
        initialized = false;
    }
    left = false;
    return true;
}

void StreamRoom::SetRoomIdentity(const std::string &roomId)
{
    if (!identity.Replace(&Field::roomId, roomId))
        return;
    if (const auto watermark = services.GetForensicWatermark())
        watermark->SetRoomId(roomId);
    emit RoomIdChanged();
}

bool StreamRoom::ApplyAccount()
{
    const auto account = Corvanta::Backend::AccountService::Instance()->GetAccountInfo();
    if (!account) {
        LOG(Corvanta::Logger::Error, StreamRoomConnectCategory, "Error getting account information");
        return false;
    }
    SetUserId(account->userId);
    SetUserDisplayName(account->displayName);
    SetUserEmail(account->email);
    if (account->isGuest)
        SetUserAuthType("Guest");
    if (account->isSso)
        SetUserAuthType("SSO");
    if (account->isOkta)
        SetUserAuthType("Okta");
    return true;
}

QFuture<void> StreamRoom::StartInteractive(const std::string &roomHash, const RoomOptions &options)
{
    if (!BeginStart(roomHash, true, true))
        return Corvanta::Async::MakeReadyFuture();
    interactive = true;
    identity.Replace(&Field::roomHash, roomHash);
    SetRoomOptions(options);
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
    SetRoomIdentity(roomId);
    SetRoomOptions(options);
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
                              room->SetUserId(info.userId);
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
    return StartVideoRoom(parameters, {3, RoomMode::Conference, 0, 25});
}

QFuture<void> StreamRoom::StartStreamToPodium(const Corvanta::GenericJanusVideoRoomParameters &parameters)
{
    return StartVideoRoom(parameters, {2, RoomMode::StreamOnly, 0, 25});
}

QFuture<void> StreamRoom::StartVideoRoom(const Corvanta::GenericJanusVideoRoomParameters &parameters,
                                         const RoomOptions &options)
{
    if (!BeginStart(parameters.roomId, false, true))
        return Corvanta::Async::MakeReadyFuture();
    interactive = true;
    connector.UseVideoRoom(parameters, options.roomKind);
    SetRoomIdentity(parameters.roomId);
    SetRoomOptions(options);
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
    if (GetRoomKind() == 0)
        MakeModeratedRoomServices();
    {
        std::lock_guard lock(memberMutex);
        initialized = true;
    }
    emit InitCompleted();
}

void StreamRoom::MakeModeratedRoomServices()
{
    const std::string roomId = GetRoomId();
    auto moderation = services.GetModerationService();
    if (!moderation) {
        moderation = MakeThreadBound<Corvanta::Backend::ModerationService>(roomId);
        connect(moderation.get(), &Corvanta::Backend::ModerationService::DnDLockdownStatusChanged, this,
                [this](bool locked) { SetRoomLockedFlag(locked); });
        connect(moderation.get(), &Corvanta::Backend::ModerationService::DnDAccessParticipantListChanged, this,
                &StreamRoom::WaitingParticipantListChanged);
        services.Set(&Slot::moderationService, moderation);
    }

    auto recording = services.GetRecordingManager();
    if (!recording) {
        const auto access = GetRoomAccess();
        if (access->IsRoomNonLegacyRecordingEnabled()) {
            auto manager = MakeThreadBound<Corvanta::RecordingManager>(access->UserCanRecord());
            connect(moderation.get(), &Corvanta::Backend::ModerationService::RecordingStarting, manager.get(),
                    &Corvanta::RecordingManagerInterface::OnRecordingStarting);
            connect(moderation.get(), &Corvanta::Backend::ModerationService::RecordingStopping, manager.get(),
                    &Corvanta::RecordingManagerInterface::OnRecordingStopping);
            recording = std::move(manager);
        } else if (access->IsRoomRecordingEnabled()) {
            recording = MakeThreadBound<Corvanta::LegacyRecordingManager>();
        }
        services.Set(&Slot::recordingManager, recording);
    }

    if (!services.GetPinnedStreamsBroadcastHandler()) {
        auto pinned = MakeThreadBound<PinnedStreamsBroadcastHandler>(weak_from_this(),
                                                                     services.GetStreamsOrderingHandler(), recording);
        services.Set(&Slot::pinnedStreamsBroadcastHandler, std::move(pinned));
    }

    if (!services.GetChatService()) {
        auto chat = MakeThreadBound<Corvanta::Backend::ChatService>(roomId, GetRoomHash(), moderation, recording);
        services.Set(&Slot::chatService, std::move(chat));
    }

    Corvanta::Backend::AppleTVServiceClient::Instance()->ConnectRoom(roomId, moderation);
    const auto remoteInput = Corvanta::RemoteInputHandler::Instance();
    remoteInput->Init(Corvanta::RemoteInputOptions{true, false});
    remoteInput->SetDelegate(std::weak_ptr<Corvanta::RemoteInputDelegate>(
        std::static_pointer_cast<Corvanta::RemoteInputDelegate>(shared_from_this())));
}

void StreamRoom::RoomConnected()
{
    // The core announces this on its own threads; the services made here belong to the room's thread.
    RunOnThreadOf(this, [weak = weak_from_this()] {
        if (const auto room = weak.lock())
            room->MakeConnectedRoomServices();
    });
}

void StreamRoom::MakeConnectedRoomServices()
{
    connect(Corvanta::Stream::AudioPlaybackDeviceManager::Instance().get(),
            &Corvanta::Stream::AudioPlaybackDeviceManager::SpeakerDeviceIndexChanged, this,
            &StreamRoom::HasAudioPlaybackDeviceChanged);
    if (!services.GetConnectivityStatsClient()) {
        auto client = std::make_shared<Corvanta::Backend::ConnectivityStatsClient>(GetRoomId(), GetUserId());
        services.Set(&Slot::connectivityStatsClient, std::move(client));
    }
    if (GetRoomAccess()->IsRoomDamEnabled() && !services.GetBoxIntegrationService()) {
        auto box = MakeThreadBound<Corvanta::DAMIntegrationService>(Corvanta::DAMIntegrationType::Box);
        auto frameIO = MakeThreadBound<Corvanta::DAMIntegrationService>(Corvanta::DAMIntegrationType::FrameIO);
        auto client = MakeThreadBound<Corvanta::Backend::DAMServiceClient>(GetRoomId());
        auto sidecar = MakeThreadBound<DAMSidecarPlaybackManager>(
            GetUserId(), GetRoomMode() == RoomMode::StreamOnly, std::move(client));
        services.Set(&Slot::boxIntegrationService, std::move(box));
        services.Set(&Slot::frameIOIntegrationService, std::move(frameIO));
        services.Set(&Slot::damSidecarPlaybackManager, std::move(sidecar));
    }
    if (!services.GetSharedPlaybackManager()) {
        auto manager = MakeThreadBound<SharedPlaybackManager>();
        services.Set(&Slot::sharedPlaybackManager, std::move(manager));
    }
    if (!services.GetLodestarPlaybackManager()) {
        auto manager = MakeThreadBound<LodestarPlaybackManager>();
        services.Set(&Slot::lodestarPlaybackManager, std::move(manager));
    }
    if (const auto recording = services.GetRecordingManager())
        recording->CheckRecordingState();
    AppIntegrationsProcessMonitor::Instance().Enable();
}

void StreamRoom::CreateVideoQualityAdapter()
{
    const std::string localId = GetLocalStreamId();
    if (localId.empty())
        return;
    auto adapter = std::make_shared<Corvanta::VideoQualityAdapter>(localId, Corvanta::VideoQualityAdaptation{1, 240, 0xC0000});
    services.Set(&Slot::videoQualityAdapter, adapter);
    const auto stream = Corvanta::VideoRoom::Instance()->GetOutgoingStreamManager()->GetStream(localId);
    if (const auto capture = stream ? stream->GetCapture() : nullptr) {
        capture->SetVideoQualityAdapter(adapter);
        capture->SetLocalMirroringEnabled(true);
    }
}

void StreamRoom::Connect()
{
    if (!Backend()->IsTemporaryConnectionInfo())
        SavedRoom::Remember(GetRoomId(), GetRoomHash(), GetRoomMode() == RoomMode::StreamOnly);
    const int kind = GetRoomKind();
    if (kind == 0 || kind == 2 || kind == 3) {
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
    ThenOnThreadOf(this, Backend()->GetRoomAccessByHash(GetRoomHash()),
                   [weak](const Corvanta::Backend::RoomAccessEntity &entity) {
                       if (const auto room = weak.lock())
                           room->accessApplier.Apply(entity);
                   })
        .onFailed([](const Corvanta::Backend::Exception &exception) {
            LOG(Corvanta::Logger::Error, StreamRoomConnectCategory, "Error getting room access information: code=%i, %s",
                exception.GetHttpStatusCode(), exception.GetDescription().c_str());
        });
}
