/*
 * Describes the picture a tile receives and the one it displays, and lends the tile's metadata
 * handler to an information panel. Showing and resetting the panel form a pair: the first
 * registers the handler under the stream's id with the live room's manager, the second removes it.
 */
#include "StreamController.h"

#include "components/StreamInfoPanel/StreamInfoPanelController.h"
#include "room/LiveRoom.h"
#include "room/StreamItem.h"

#include <Corvanta/VideoFrameMetadataHandler.h>
#include <Corvanta/VideoFrameMetadataManager.h>

namespace {

// The video surface's source formats: 0 RGB, 1-3 8-bit 4:2:0, 4:2:2, 4:4:4, 4-6 the same at 10 bits.
uint32_t BitDepthOf(int32_t format)
{
    // Format 2 gives 8, format 5 gives 10, and an unlisted one such as -1 or 7 gives 0.
    if (format >= 0 && format <= 3)
        return 8;
    return format >= 4 && format <= 6 ? 10 : 0;
}

// Returns 0 for 4:2:0, 1 for 4:2:2 and 2 for 4:4:4; RGB and unlisted formats also give 2.
int32_t ChromaOf(int32_t format)
{
    switch (format) {
    case 1:
    case 4:
        return 0;
    case 2:
    case 5:
        return 1;
    default:
        return 2;
    }
}

} // namespace

Corvanta::VideoPresentationMetadata StreamController::GetVideoFormatInfo() const
{
    Corvanta::VideoPresentationMetadata info;
    const int32_t format = GetSourceFormat();
    const auto sourceColor = GetSourceColorCharacteristics();
    // The values are positional, so their order must match the struct's fields.
    info.source = {stream ? stream->GetSourceFrameRate() : 0.0f,
                   stream ? stream->GetSourceWidth() : 0,
                   stream ? stream->GetSourceHeight() : 0,
                   BitDepthOf(format),
                   ChromaOf(format),
                   sourceColor.primaries,
                   sourceColor.transfer};
    const auto renderFormat = GetRenderFormat();
    // The fixed 2 is the value ChromaOf gives for RGB and 4:4:4.
    info.display = {GetDisplayFrameRate().rate, GetMaxRenderTargetWidth(), GetMaxRenderTargetHeight(),
                    renderFormat.format, 2, renderFormat.primaries, renderFormat.transfer};
    return info;
}

// The handler is registered while the panel shows, so that the room keeps its metadata fresh.
void StreamController::initializeStreamInfoPanel(StreamInfoPanelController *panel)
{
    if (!panel)
        return;
    const auto room = CurrentLiveRoom();
    if (!room)
        return;
    const auto manager = room->GetVideoFrameMetadataManager();
    // Without a stream the panel still receives the handler, only unregistered.
    if (manager && stream)
        manager->AddHandler(GetStreamId(), metadataHandler);
    panel->SetMetadataHandler(metadataHandler);
}

void StreamController::resetStreamInfoPanel(StreamInfoPanelController *panel)
{
    const auto room = CurrentLiveRoom();
    if (!room)
        return;
    const auto manager = room->GetVideoFrameMetadataManager();
    // The id comes from the current stream, so reset the panel before the tile changes streams.
    if (manager && stream)
        manager->RemoveHandler(GetStreamId(), metadataHandler);
    if (panel)
        panel->SetMetadataHandler(nullptr);
}
