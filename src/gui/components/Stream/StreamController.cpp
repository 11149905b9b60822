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
    disconnect(frameConnection);
    disconnect(nameConnection);
    if (stream)
        stream->DetachFrameInput(GetFrameInput());
    stream = value;
    // Bound before it is attached: a picture of the previous stream still on its way is turned away.
    GetFrameInput()->Bind(stream.get());
    if (stream) {
        // The pictures themselves go straight into the input; the announcements, coalesced and on this
        // thread, only describe them, and one still queued for the previous stream describes nothing.
        const StreamItem *source = stream.get();
        frameConnection = connect(stream.get(), &StreamItem::CurrentFrameChanged, this,
                                  [this, source](const std::shared_ptr<Corvanta::VideoFrameBuffer> &frame) {
                                      if (stream.get() == source)
                                          DescribeFrame(frame);
                                  });
        nameConnection = connect(stream.get(), &StreamItem::NameChanged, this, &StreamController::StreamNameChanged);
        stream->AttachFrameInput(GetFrameInput());
        if (const auto frame = stream->GetCurrentFrame()) {
            GetFrameInput()->PushFrom(source, frame);
            DescribeFrame(frame);
        }
    } else {
        DescribeFrame(nullptr);
    }
    // The canvas draws this stream's drawings, fitted as the video is.
    if (const auto canvas = FindDrawingsCanvas()) {
        canvas->SetStream(stream);
        canvas->SetVideoScaleMode(GetVideoScaleMode());
    }
    emit StreamChanged();
    emit StreamNameChanged();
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
