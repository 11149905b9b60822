#include "StreamController.h"

#include "components/DrawingsCanvas/DrawingsCanvasController.h"
#include "components/PlayBar/PlayBarController.h"
#include "room/StreamItem.h"
#include "components/VideoFrame/VideoFrameInput.h"
#include "room/StreamRoom.h"

StreamController::StreamController(QQuickItem *parent) : VideoFrameController(parent) {}

StreamController::~StreamController() = default;

void StreamController::AttachToWindow(VulkanWindow *window, bool priorityRender)
{
    VideoFrameController::AttachToWindow(window, priorityRender);
    if (const auto playBar = GetPlayBarController())
        playBar->SetWindow(window);
}

void StreamController::SetVideoScaleMode(int mode)
{
    VideoFrameController::SetVideoScaleMode(mode);
    if (const auto canvas = FindDrawingsCanvas())
        canvas->SetVideoScaleMode(mode);
}

bool StreamController::IsPriorityRender() const
{
    if (stream && stream->IsPrimaryStreamOfRoom())
        return true;
    return VideoFrameController::IsPriorityRender();
}

RenderTarget StreamController::GetRenderTarget() const
{
    return {findChild<QQuickItem *>(QStringLiteral("streamContent")), GetVideoScaleMode(), GetSourceZOrder()};
}

void StreamController::SetStream(const std::shared_ptr<StreamItem> &value)
{
    if (value == stream)
        return;
    for (const auto &connection : streamConnections)
        disconnect(connection);
    streamConnections.clear();
    if (stream)
        stream->DetachFrameInput(GetFrameInput());
    stream = value;
    // Bound before it is attached: a picture of the previous stream still on its way is turned away.
    GetFrameInput()->Bind(stream.get());
    if (stream) {
        ConnectStream();
        stream->AttachFrameInput(GetFrameInput());
        if (const auto frame = stream->GetCurrentFrame())
            GetFrameInput()->PushFrom(stream.get(), frame);
    }
    AnnounceSourceChanges();
    UpdateFrameAvailable();
    // The canvas draws this stream's drawings, fitted as the video is.
    if (const auto canvas = FindDrawingsCanvas()) {
        canvas->SetStream(stream);
        canvas->SetVideoScaleMode(GetVideoScaleMode());
    }
    emit StreamChanged();
    emit StreamNameChanged();
}

void StreamController::ConnectStream()
{
    const StreamItem *item = stream.get();
    // The item announces these from the delivering thread, only when they change.
    streamConnections = {
        connect(item, &StreamItem::NameChanged, this, &StreamController::StreamNameChanged),
        connect(item, &StreamItem::CurrentFrameChanged, this, &StreamController::UpdateFrameAvailable),
        connect(item, &StreamItem::SourceWidthChanged, this, &StreamController::SourceWidthChanged),
        connect(item, &StreamItem::SourceHeightChanged, this, &StreamController::SourceHeightChanged),
        connect(item, &StreamItem::SourcePixelFormatChanged, this, &StreamController::SourceFormatChanged),
        connect(item, &StreamItem::SourceColorCharacteristicsChanged, this,
                &StreamController::SourceColorCharacteristicsChanged),
        connect(item, &StreamItem::SourceColorCharacteristicsChanged, this,
                &StreamController::ToneMappingAvailableChanged),
    };
}

void StreamController::AnnounceSourceChanges()
{
    emit SourceWidthChanged();
    emit SourceHeightChanged();
    emit SourceFormatChanged();
    emit SourceColorCharacteristicsChanged();
    emit ToneMappingAvailableChanged();
}

// A stream that lost its picture keeps the last one drawn; only the flag goes.
void StreamController::UpdateFrameAvailable()
{
    const bool available = stream && stream->GetCurrentFrame();
    if (available == streamFrameAvailable)
        return;
    streamFrameAvailable = available;
    emit FrameAvailableChanged();
}

int StreamController::GetSourceWidth() const
{
    return stream ? stream->GetSourceWidth() : 0;
}

int StreamController::GetSourceHeight() const
{
    return stream ? stream->GetSourceHeight() : 0;
}

int32_t StreamController::GetSourceFormat() const
{
    return stream ? stream->GetSourcePixelFormat() : VideoFrameController::GetSourceFormat();
}

Corvanta::VideoColorCharacteristics StreamController::GetSourceColorCharacteristics() const
{
    return stream ? stream->GetSourceColorCharacteristics() : VideoFrameController::GetSourceColorCharacteristics();
}

std::string StreamController::GetStreamId() const
{
    return stream ? stream->GetStreamIdentifier().ToString(true) : std::string();
}

QString StreamController::GetStreamName() const
{
    return stream ? stream->GetName() : QString();
}

RoomAccess *StreamController::GetRoomAccess() const
{
    return stream ? stream->GetRoomAccess() : nullptr;
}

bool StreamController::IsStreamOwned() const
{
    if (!stream)
        return false;
    const auto room = stream->GetRoom().lock();
    return room && room->IsOwnStream(stream->GetStreamIdentifier());
}

PlayBarController *StreamController::GetPlayBarController() const
{
    return findChild<PlayBarController *>();
}

DrawingsCanvasController *StreamController::FindDrawingsCanvas() const
{
    return findChild<DrawingsCanvasController *>(QStringLiteral("drawingsCanvasController"));
}
