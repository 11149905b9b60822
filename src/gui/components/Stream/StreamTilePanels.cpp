/*
 * Connects the pop-up panels over a tile to their data, and disconnects the information panel
 * again. AttachToWindow creates the metadata handler that InitializeStreamInfoPanel registers and
 * ResetStreamInfoPanel removes, so it has to run first; until then the handler is null.
 */
#include "StreamTilePanels.h"

#include "StreamTileActions.h"
#include "assetlibrary/DAMSidecarPlaybackManager.h"
#include "components/ConnectivityPanel/ConnectivityPanelController.h"
#include "components/DAMStreamMetadata/DAMStreamMetadataController.h"
#include "components/StreamInfoPanel/StreamInfoPanelController.h"
#include "modules/Renderer/VulkanWindow/VulkanWindow.h"
#include "room/LiveRoom.h"
#include "room/StreamItem.h"

#include <Corvanta/VideoFrameMetadataHandler.h>
#include <Corvanta/VideoFrameMetadataManager.h>

void StreamTilePanels::AttachToWindow(VulkanWindow *window)
{
    if (window)
        metadataHandler = std::make_shared<Corvanta::VideoFrameMetadataHandler>(window);
}

void StreamTilePanels::InitializeConnectivityPanel(ConnectivityPanelController *panel) const
{
    if (panel)
        panel->SetStream(stream);
}

// The handler is registered while the panel shows, so that the room keeps its metadata fresh; the
// panel gets it even when there is nothing to register it with.
void StreamTilePanels::InitializeStreamInfoPanel(StreamInfoPanelController *panel) const
{
    // A null panel gives a null room, so one test covers both. Past it the stream is known to be
    // set, since LiveRoomOf found a room through it.
    const auto room = panel ? LiveRoomOf(stream) : nullptr;
    if (!room)
        return;
    if (const auto manager = room->GetServices().GetVideoFrameMetadataManager())
        manager->AddHandler(stream->GetStreamIdentifier().ToString(true), metadataHandler);
    panel->SetMetadataHandler(metadataHandler);
}

// Call this while the tile still holds the stream the panel was opened on: the key is computed
// from the current stream and must equal the one used to register. The panel may be null, and the
// handler is still removed.
void StreamTilePanels::ResetStreamInfoPanel(StreamInfoPanelController *panel) const
{
    const auto room = LiveRoomOf(stream);
    if (!room)
        return;
    if (const auto manager = room->GetServices().GetVideoFrameMetadataManager())
        manager->RemoveHandler(stream->GetStreamIdentifier().ToString(true), metadataHandler);
    if (panel)
        panel->SetMetadataHandler(nullptr);
}

void StreamTilePanels::InitializeDAMPanel(DAMStreamMetadataController *panel) const
{
    // The condition groups as panel and stream together, so a null panel never reaches the sidecar
    // and cannot replace its controller.
    const auto room = panel && stream ? stream->GetRoom().lock() : nullptr;
    if (const auto sidecar = room ? room->GetServices().GetDAMSidecarPlaybackManager() : nullptr)
        sidecar->SetDAMStreamMetadataController(panel);
}
