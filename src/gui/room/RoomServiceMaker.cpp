/*
 * Builds the room's services in stages and puts each into the shared RoomServiceSet, from which
 * later stages read what earlier ones made. The room-object stage comes before the moderated one,
 * whose pinned-streams handler takes the streams' order, and the connected stage comes last, as it
 * queries the recording manager. An occupied slot is left alone, so a stage can run again within a
 * stay, and slots emptied by TakeForLeave are filled anew for the next. The quality adapter is the
 * exception: it is replaced on each call with a stream id.
 */
#include "RoomServiceMaker.h"

#include "PinnedStreamsBroadcastHandler.h"
#include "RoomAccess.h"
#include "RoomDetails.h"
#include "RoomServiceSet.h"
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
#include <Corvanta/Backend/DAMServiceClient.h>
#include <Corvanta/Backend/ModerationService.h>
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
using Slot = RoomServiceSet::Services;
} // namespace

RoomServiceMaker::RoomServiceMaker(RoomServiceSet &services, RoomDetails &details,
                                   std::shared_ptr<Corvanta::VideoRoom> engine)
    : services(services), details(details), engine(std::move(engine))
{
}

void RoomServiceMaker::MakeRoomObjectServices(const Holds &room)
{
    // The look and the later Set lock separately, so this test prevents a second instance only
    // because the stages run on one thread.
    if (!services.GetDrawingsManager()) {
        auto drawings = MakeThreadBound<DrawingsManager>(engine, room.drawings);
        // Connected before the manager is put into the set, so a change made by whoever fetches it
        // from there is already passed on.
        connect(drawings.get(), &DrawingsManager::DrawingsEnabledChanged, this,
                &RoomServiceMaker::DrawingsEnabledChanged);
        services.Set(&Slot::drawingsManager, std::move(drawings));
    }
    if (!services.GetStreamsOrderingHandler()) {
        auto ordering = MakeThreadBound<StreamsOrderingHandler>(room.streams);
        services.Set(&Slot::streamsOrderingHandler, std::move(ordering));
    }
    if (!services.GetVideoFrameMetadataManager()) {
        auto metadata = MakeThreadBound<Corvanta::VideoFrameMetadataManager>();
        services.Set(&Slot::videoFrameMetadataManager, std::move(metadata));
    }
    if (!services.GetForensicWatermark()) {
        // The room id is read once, here, so the details must hold it before this stage runs.
        auto watermark = MakeThreadBound<Corvanta::ForensicWatermark>(details.GetRoomId());
        services.Set(&Slot::forensicWatermark, std::move(watermark));
    }
}

void RoomServiceMaker::MakeModeratedRoomServices(const Holds &room)
{
    const std::string roomId = details.GetRoomId();
    // Kept in a local for the whole method, since the recorder's connections, the chat and the
    // TV-device service below need the same instance, whether just made or already there.
    auto moderation = services.GetModerationService();
    if (!moderation) {
        moderation = MakeThreadBound<Corvanta::Backend::ModerationService>(roomId);
        // Naming this object as the context ends the connection when it is destroyed, so the
        // lambda can't run on a dangling pointer. It carries lock changes from the service into
        // the flag that RoomModeration reads.
        connect(moderation.get(), &Corvanta::Backend::ModerationService::DnDLockdownStatusChanged, this,
                [this](bool locked) { details.SetRoomLockedFlag(locked); });
        connect(moderation.get(), &Corvanta::Backend::ModerationService::DnDAccessParticipantListChanged, this,
                &RoomServiceMaker::WaitingParticipantListChanged);
        services.Set(&Slot::moderationService, moderation);
    }

    auto recording = services.GetRecordingManager();
    if (!recording) {
        const auto access = details.GetRoomAccess();
        // The newer recorder wins when the access allows both. With neither allowed the pointer
        // stays empty, and the pinned-streams handler and the chat below are given that empty
        // pointer.
        if (access->IsRoomNonLegacyRecordingEnabled()) {
            auto manager = MakeThreadBound<Corvanta::RecordingManager>(access->UserCanRecord());
            // The service's recording signals go directly to the manager, without passing through
            // this object. The legacy manager below gets no such connections.
            connect(moderation.get(), &Corvanta::Backend::ModerationService::RecordingStarting, manager.get(),
                    &Corvanta::RecordingManagerInterface::OnRecordingStarting);
            connect(moderation.get(), &Corvanta::Backend::ModerationService::RecordingStopping, manager.get(),
                    &Corvanta::RecordingManagerInterface::OnRecordingStopping);
            recording = std::move(manager);
        } else if (access->IsRoomRecordingEnabled()) {
            recording = MakeThreadBound<Corvanta::LegacyRecordingManager>();
        }
        // Copied rather than moved, because the pointer is still needed below. Storing an empty
        // one leaves the slot free, so a later run of this stage tries again.
        services.Set(&Slot::recordingManager, recording);
    }

    if (!services.GetPinnedStreamsBroadcastHandler()) {
        // Takes the order handler and the recorder as they are now, which is why both have to be
        // made first.
        auto pinned = MakeThreadBound<PinnedStreamsBroadcastHandler>(engine, room.details,
                                                                     services.GetStreamsOrderingHandler(), recording);
        services.Set(&Slot::pinnedStreamsBroadcastHandler, std::move(pinned));
    }

    if (!services.GetChatService()) {
        auto chat =
            MakeThreadBound<Corvanta::Backend::ChatService>(roomId, details.GetRoomHash(), moderation, recording);
        services.Set(&Slot::chatService, std::move(chat));
    }

    // From here on nothing is guarded by a slot: these are process-wide instances, so each run
    // attaches them again, to the present room and its moderation service.
    Corvanta::Backend::AppleTVServiceClient::Instance()->ConnectRoom(roomId, moderation);
    const auto remoteInput = Corvanta::RemoteInputHandler::Instance();
    remoteInput->Init(Corvanta::RemoteInputOptions{true, false});
    remoteInput->SetDelegate(room.remoteInput);
}

void RoomServiceMaker::MakeConnectedRoomServices()
{
    connect(Corvanta::Stream::AudioPlaybackDeviceManager::Instance().get(),
            &Corvanta::Stream::AudioPlaybackDeviceManager::SpeakerDeviceIndexChanged, this,
            &RoomServiceMaker::HasAudioPlaybackDeviceChanged);
    const std::string roomId = details.GetRoomId();
    const std::string userId = details.GetUserId();
    if (!services.GetConnectivityStatsClient()) {
        auto client = std::make_shared<Corvanta::Backend::ConnectivityStatsClient>(roomId, userId);
        services.Set(&Slot::connectivityStatsClient, std::move(client));
    }
    // The Box slot stands for all three objects made here: they are stored together and
    // TakeForLeave lets them go together, so testing one is enough. A change that fills or empties
    // one alone would break this test.
    if (details.GetRoomAccess()->IsRoomDamEnabled() && !services.GetBoxIntegrationService()) {
        auto box = MakeThreadBound<Corvanta::DAMIntegrationService>(Corvanta::DAMIntegrationType::Box);
        auto frameIO = MakeThreadBound<Corvanta::DAMIntegrationService>(Corvanta::DAMIntegrationType::FrameIO);
        auto client = MakeThreadBound<Corvanta::Backend::DAMServiceClient>(roomId);
        // The stream-only flag is worked out once, so the room's mode has to be decided before
        // this stage. The service client has no slot of its own and is handed over to the sidecar
        // manager.
        auto sidecar = MakeThreadBound<DAMSidecarPlaybackManager>(
            engine, userId, details.GetRoomMode() == RoomMode::StreamOnly, std::move(client));
        services.Set(&Slot::boxIntegrationService, std::move(box));
        services.Set(&Slot::frameIOIntegrationService, std::move(frameIO));
        services.Set(&Slot::damSidecarPlaybackManager, std::move(sidecar));
    }
    if (!services.GetSharedPlaybackManager()) {
        auto manager = MakeThreadBound<SharedPlaybackManager>(engine);
        services.Set(&Slot::sharedPlaybackManager, std::move(manager));
    }
    if (!services.GetLodestarPlaybackManager()) {
        auto manager = MakeThreadBound<LodestarPlaybackManager>(engine);
        services.Set(&Slot::lodestarPlaybackManager, std::move(manager));
    }
    // Empty when the access allows neither recorder or the moderated stage has not run; then there
    // is no state to ask for.
    if (const auto recording = services.GetRecordingManager())
        recording->CheckRecordingState();
    AppIntegrationsProcessMonitor::Instance().Enable();
}

void RoomServiceMaker::MakeVideoQualityAdapter(const std::string &localStreamId)
{
    // Returning here leaves an adapter from an earlier call in its slot.
    if (localStreamId.empty())
        return;
    auto adapter = std::make_shared<Corvanta::VideoQualityAdapter>(localStreamId,
                                                                   Corvanta::VideoQualityAdaptation{1, 240, 0xC0000});
    // Stored before the capture is looked up, so the set holds the new adapter even when there is
    // no capture to attach it to. The pointer is copied because the capture needs it too.
    services.Set(&Slot::videoQualityAdapter, adapter);
    // Each link may be missing: without an engine, manager, stream or capture the next one becomes
    // null and the attachment is skipped without an error.
    const auto outgoing = engine ? engine->GetOutgoingStreamManager() : nullptr;
    const auto stream = outgoing ? outgoing->GetStream(localStreamId) : nullptr;
    if (const auto capture = stream ? stream->GetCapture() : nullptr) {
        capture->SetVideoQualityAdapter(adapter);
        // Mirroring is switched on only along with an attached adapter, so a capture that appears
        // later needs another call to this method.
        capture->SetLocalMirroringEnabled(true);
    }
}
