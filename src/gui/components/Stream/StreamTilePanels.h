#pragma once

#include <memory>

class ConnectivityPanelController;
class DAMStreamMetadataController;
class StreamInfoPanelController;
class StreamItem;
class VulkanWindow;
namespace Corvanta {
class VideoFrameMetadataHandler;
}

// What the pop-up panels over a tile get from it: the connectivity panel its stream, the information
// panel the tile's presentation-metadata handler, registered with the room while the panel shows, and
// the asset-library pop-up the room's sidecar playback. The tile hands in its stream member.
class StreamTilePanels {
public:
    explicit StreamTilePanels(const std::shared_ptr<StreamItem> &stream) : stream(stream) {}

    // A handler for the window's display; a null window keeps the one the tile had.
    void AttachToWindow(VulkanWindow *window);
    const std::shared_ptr<Corvanta::VideoFrameMetadataHandler> &GetMetadataHandler() const { return metadataHandler; }

    void InitializeConnectivityPanel(ConnectivityPanelController *panel) const;
    void InitializeStreamInfoPanel(StreamInfoPanelController *panel) const;
    void ResetStreamInfoPanel(StreamInfoPanelController *panel) const;
    void InitializeDAMPanel(DAMStreamMetadataController *panel) const;

private:
    const std::shared_ptr<StreamItem> &stream;
    std::shared_ptr<Corvanta::VideoFrameMetadataHandler> metadataHandler;
};
