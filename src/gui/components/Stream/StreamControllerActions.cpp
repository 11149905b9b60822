#include "StreamController.h"

#include "AuxStreamOutputStopEvent.h"
#include "assetlibrary/DAMSidecarPlaybackManager.h"
#include "components/ConnectivityPanel/ConnectivityPanelController.h"
#include "components/DAMStreamMetadata/DAMStreamMetadataController.h"
#include "room/LiveRoom.h"
#include "room/StreamItem.h"
#include "room/StreamRoom.h"

#include <Corvanta/TelemetryService.h>
#include <Corvanta/VideoRoom.h>

// The actions a tile's views offer. Each needs the stream, its room or the current live room, and does
// nothing when that is gone.

void StreamController::startDeckLinkOutput()
{
    const auto room = CurrentLiveRoom();
    if (room && stream)
        room->ShowDeckLinkOutputModal(GetStreamId());
}

void StreamController::stopDeckLinkOutput()
{
    if (!stream)
        return;
    stream->StopDeckLinkOutput();
    Corvanta::TelemetryService::Instance()->Track(Corvanta::Mixpanel::AuxStreamOutputStopEvent(GetStreamId(), "DeckLink"));
}

void StreamController::popoutStream(bool attach)
{
    if (stream && stream->GetRoom().lock())
        stream->SetPoppedOut(!attach);
}

void StreamController::showAppleTvLoginModal()
{
    if (const auto room = CurrentLiveRoom())
        room->ShowAppleTVAttachModal();
}

void StreamController::removeFromRoom()
{
    if (stream)
        stream->removeFromRoom();
}

void StreamController::muteForAll()
{
    if (stream)
        stream->muteForAll();
}

// A click on the tile holds its stream in the main viewer, or lets it go when it is the held one.
void StreamController::toggleLockedVideo()
{
    if (!stream || stream->IsPoppedOut() || !stream->IsPublisher())
        return;
    if (const auto room = stream->GetRoom().lock())
        room->LockStream(GetStreamId(), true);
}

void StreamController::stopStream()
{
    if (!stream || IsRemoteApp())
        return;
    Corvanta::VideoRoom::Instance()->StopOutgoingStream(GetStreamId());
}

void StreamController::togglePoppedOut()
{
    SetPoppedOut(!IsPoppedOut());
}

void StreamController::initializeConnectivityPanel(ConnectivityPanelController *panel)
{
    if (panel)
        panel->SetStream(stream);
}

void StreamController::initializeDAMPanel(DAMStreamMetadataController *panel)
{
    if (!panel || !stream)
        return;
    const auto room = stream->GetRoom().lock();
    if (!room)
        return;
    if (const auto sidecar = room->GetDAMSidecarPlaybackManager())
        sidecar->SetDAMStreamMetadataController(panel);
}

QStringList StreamController::GetRemoteControllers() const
{
    return {};
}
