#pragma once

#include <QPointer>

#include <memory>

class DrawingsCanvasController;
class PlayBarController;
class QObject;
class StreamItem;
class VulkanWindow;
class WatermarkOverlayController;

// The three controllers a tile's document declares over its video (drawings, watermark, play bar),
// found by their object names and kept bound to the tile's stream, its room, scale mode and window.
class StreamTileChildren {
public:
    explicit StreamTileChildren(const QObject &tile) : tile(tile) {}

    DrawingsCanvasController *GetDrawingsCanvas();
    WatermarkOverlayController *GetWatermarkOverlay();
    // Only content and remote-application streams drive a play bar: null for the others.
    PlayBarController *GetPlayBar(const StreamItem *stream) const;

    // Binds them to the stream; the watermark and the play bar only while its room lives.
    void Bind(const std::shared_ptr<StreamItem> &stream, int videoScaleMode);
    // Watermarks and drawings map onto the same video rectangle as the tile's picture.
    void SetVideoScaleMode(int mode);

private:
    const QObject &tile;
    QPointer<DrawingsCanvasController> drawingsCanvas;
    QPointer<WatermarkOverlayController> watermarkOverlay;
    mutable QPointer<PlayBarController> playBar;
};
