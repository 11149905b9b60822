/*
 * Finds the controllers laid over a tile's video by object name and passes them the tile's stream,
 * room and scale mode. The lookups are lazy and cached, so Bind and SetVideoScaleMode skip a
 * controller that the tile does not have yet.
 */
#include "StreamTileChildren.h"

#include "components/DrawingsCanvas/DrawingsCanvasController.h"
#include "components/PlayBar/PlayBarController.h"
#include "components/Watermark/WatermarkOverlayController.h"
#include "room/StreamItem.h"
#include "room/StreamRoom.h"

namespace {

// A QPointer turns null when its object is destroyed, so a replaced child is searched for again. A
// child that was not found is not remembered as missing: the next call walks the tree once more.
template<typename Child>
Child *FindNamedChild(const QObject &root, const char *name, QPointer<Child> &cache)
{
    if (!cache)
        cache = root.findChild<Child *>(QLatin1String(name));
    return cache.data();
}

} // namespace

DrawingsCanvasController *StreamTileChildren::GetDrawingsCanvas()
{
    return FindNamedChild(tile, "drawingsCanvasController", drawingsCanvas);
}

WatermarkOverlayController *StreamTileChildren::GetWatermarkOverlay()
{
    return FindNamedChild(tile, "watermarkOverlayController", watermarkOverlay);
}

PlayBarController *StreamTileChildren::GetPlayBar(const StreamItem *stream) const
{
    if (!stream || (!stream->IsContentStream() && stream->GetStreamType() != Corvanta::StreamType::RemoteApp))
        return nullptr;
    return FindNamedChild(tile, "playBarController", playBar);
}

// The canvas takes the stream even when it is null, which clears it. Without a room the method
// stops after that, and the overlay and the play bar keep what they were last given.
void StreamTileChildren::Bind(const std::shared_ptr<StreamItem> &stream, int videoScaleMode)
{
    if (const auto canvas = GetDrawingsCanvas()) {
        canvas->SetStream(stream);
        canvas->SetVideoScaleMode(videoScaleMode);
    }
    const auto room = stream ? stream->GetRoom().lock() : nullptr;
    if (!room)
        return;
    if (const auto overlay = GetWatermarkOverlay()) {
        overlay->SetStreamRoom(room);
        overlay->SetStream(stream);
        overlay->SetVideoScaleMode(videoScaleMode);
    }
    if (const auto bar = GetPlayBar(stream.get())) {
        bar->SetStreamRoom(room);
        bar->SetStream(stream);
    }
}

// The play bar is left out because it is not given a scale mode in Bind either.
void StreamTileChildren::SetVideoScaleMode(int mode)
{
    if (const auto canvas = GetDrawingsCanvas())
        canvas->SetVideoScaleMode(mode);
    if (const auto overlay = GetWatermarkOverlay())
        overlay->SetVideoScaleMode(mode);
}
