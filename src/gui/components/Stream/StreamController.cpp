#include "StreamController.h"

#include "components/DrawingsCanvas/DrawingsCanvasController.h"
#include "components/PlayBar/PlayBarController.h"
#include "components/Watermark/WatermarkOverlayController.h"
#include "modules/Renderer/Frames/VideoFrameInput.h"
#include "modules/Renderer/VulkanWindow/VulkanWindow.h"
#include "room/LiveRoom.h"
#include "room/StreamItem.h"
#include "room/StreamRoom.h"

#include <Corvanta/Logger.h>
#include <Corvanta/VideoFrameMetadataHandler.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>

namespace {

const QUrl TileDocument(QStringLiteral("qrc:/corvanta/gui/components/Stream/Stream.qml"));

template<typename Child>
Child *FindNamedChild(const QObject *root, const char *name, QPointer<Child> &cache)
{
    if (!cache)
        cache = root->findChild<Child *>(QLatin1String(name));
    return cache.data();
}

} // namespace

StreamController::StreamController(QQuickItem *parent) : VideoFrameController(parent) {}

StreamController::~StreamController()
{
    if (stream)
        stream->DetachFrameInput(GetFrameInput());
}

StreamController *StreamController::CreateView(std::weak_ptr<QQmlEngine> weakEngine, std::shared_ptr<StreamItem> item,
                                               QObject *parent, QQuickItem *parentItem, bool isDetached,
                                               std::weak_ptr<ViewContext> context)
{
    const auto engine = weakEngine.lock();
    if (!engine)
        return nullptr;
    QQmlComponent component(engine.get(), TileDocument);
    if (component.isError())
        LOG(Corvanta::Logger::Error, "QML", "Error loading QML: %s", component.errorString().toUtf8().constData());
    if (!component.isReady())
        return nullptr;
    QObject *created = component.beginCreate(engine->rootContext());
    auto *tile = qobject_cast<StreamController *>(created);
    if (!tile) {
        delete created;
        return nullptr;
    }
    tile->setParent(parent);
    tile->setParentItem(parentItem);
    tile->viewContext = std::move(context);
    tile->SetStream(item);
    tile->SetIsDetached(isDetached);
    QQuickItem *windowed = parentItem ? parentItem : qobject_cast<QQuickItem *>(parent);
    if (windowed && windowed->window())
        tile->parentWindow = windowed->window()->contentItem();
    component.completeCreate();
    return tile;
}

void StreamController::AttachToWindow(VulkanWindow *window, bool priorityRender)
{
    VideoFrameController::AttachToWindow(window, priorityRender);
    if (const auto bar = GetPlayBarController())
        bar->SetWindow(window);
    if (window)
        metadataHandler = std::make_shared<Corvanta::VideoFrameMetadataHandler>(window);
}

void StreamController::SetVideoScaleMode(int mode)
{
    VideoFrameController::SetVideoScaleMode(mode);
    if (const auto canvas = GetDrawingsCanvasController())
        canvas->SetVideoScaleMode(mode);
    if (const auto overlay = GetWatermarkOverlayController())
        overlay->SetVideoScaleMode(mode);
}

bool StreamController::IsPriorityRender() const
{
    if (stream && stream->IsPrimaryStreamOfRoom())
        return true;
    return VideoFrameController::IsPriorityRender();
}

// The video follows the content item, which moves with the pointer while the tile is dragged.
RenderTarget StreamController::GetRenderTarget() const
{
    return {findChild<QQuickItem *>(QStringLiteral("streamContent")), GetVideoScaleMode(), GetSourceZOrder()};
}

void StreamController::SetStream(const std::shared_ptr<StreamItem> &value)
{
    if (value == stream)
        return;
    if (stream) {
        disconnect(stream.get(), nullptr, this, nullptr);
        stream->DetachFrameInput(GetFrameInput());
    }
    disconnect(roomHoverConnection);
    stream = value;
    if (isComponentComplete())
        BindAttachedControllers();
    // Bound before it is attached: a picture of the previous stream still on its way is turned away.
    GetFrameInput()->Bind(stream.get());
    if (!stream) {
        DescribeFrame(nullptr);
        return;
    }
    // A stream whose room has ended stays silent: nothing is connected and nothing announced.
    if (!stream->GetRoom().lock())
        return;
    ConnectStream();
    stream->AttachFrameInput(GetFrameInput());
    if (const auto frame = stream->GetCurrentFrame()) {
        GetFrameInput()->PushFrom(stream.get(), frame);
        DescribeFrame(frame);
    }
    if (const auto room = CurrentLiveRoom())
        roomHoverConnection = connect(room.get(), &LiveRoom::MouseOverStreamsChanged, this,
                                      &StreamController::MouseOverStreamsChanged);
    EmitStreamState();
}

void StreamController::ConnectStream()
{
    StreamItem *item = stream.get();
    connect(item, &StreamItem::IdChanged, this, &StreamController::StreamIdChanged);
    connect(item, &StreamItem::StreamTypeChanged, this, &StreamController::StreamTypeChanged);
    connect(item, &StreamItem::StreamDirectionChanged, this, &StreamController::StreamDirectionChanged);
    connect(item, &StreamItem::NameChanged, this, &StreamController::NameChanged);
    connect(item, &StreamItem::IsPublisherChanged, this, &StreamController::IsPublisherChanged);
    connect(item, &StreamItem::IsLocalParticipantChanged, this, &StreamController::IsLocalParticipantChanged);
    connect(item, &StreamItem::IsActiveSpeakerChanged, this, &StreamController::IsActiveSpeakerChanged);
    connect(item, &StreamItem::HasConnectionIssuesChanged, this, &StreamController::HasConnectionIssuesChanged);
    for (const auto signal : {&StreamItem::IdChanged, &StreamItem::StreamDirectionChanged, &StreamItem::StreamTypeChanged})
        connect(item, signal, this, &StreamController::CanStopStreamChanged);
    connect(item, &StreamItem::IsPinnedChanged, this, &StreamController::IsPinnedChanged);
    // A stream that is popped out leaves the pinned ones.
    connect(item, &StreamItem::IsPoppedOutChanged, this, [this] {
        emit IsPoppedOutChanged();
        SetPinned(IsPinned() && !IsPoppedOut());
    });
    connect(item, &StreamItem::HasVideoSourceChanged, this, &StreamController::HasVideoSourceChanged);
    connect(item, &StreamItem::IsVideoVisibleChanged, this, &StreamController::IsVideoVisibleChanged);
    connect(item, &StreamItem::IsVideoCaptureEnabledChanged, this, &StreamController::IsVideoCaptureEnabledChanged);
    connect(item, &StreamItem::IsVideoRenderEnabledChanged, this, &StreamController::IsVideoRenderEnabledChanged);
    connect(item, &StreamItem::IsVideoDisplayEnabledChanged, this, &StreamController::IsVideoDisplayEnabledChanged);
    // The pictures themselves go straight into the input; the announcements, coalesced and on this
    // thread, only describe them, and one still queued for a previous stream describes nothing.
    connect(item, &StreamItem::CurrentFrameChanged, this,
            [this, item](const std::shared_ptr<Corvanta::VideoFrameBuffer> &frame) {
                if (stream.get() == item)
                    DescribeFrame(frame);
            });
    connect(item, &StreamItem::IsVideoCaptureEnabledChanged, this, &StreamController::OnVideoStateChanged);
    connect(item, &StreamItem::IsVideoRenderEnabledChanged, this, &StreamController::OnVideoStateChanged);
    connect(item, &StreamItem::HasAudioSourceChanged, this, &StreamController::HasAudioSourceChanged);
    connect(item, &StreamItem::IsAudioCaptureEnabledChanged, this, &StreamController::IsAudioCaptureEnabledChanged);
    connect(item, &StreamItem::HasAudioPlaybackDeviceChanged, this, &StreamController::HasAudioPlaybackDeviceChanged);
    connect(item, &StreamItem::IsAudioPlaybackEnabledChanged, this, &StreamController::IsAudioPlaybackEnabledChanged);
    connect(item, &StreamItem::PlaybackVolumeChanged, this, &StreamController::PlaybackVolumeChanged);
    connect(item, &StreamItem::MaxAudioPlaybackVolumeChanged, this, &StreamController::MaxAudioPlaybackVolumeChanged);
    connect(item, &StreamItem::StreamTypeChanged, this, &StreamController::IsRemoteAppChanged);
    connect(item, &StreamItem::IsDeckLinkOutputActiveChanged, this, &StreamController::IsDeckLinkOutputActiveChanged);
    connect(item, &StreamItem::UserNameInitialsChanged, this, &StreamController::UserNameInitialsChanged);
    connect(item, &StreamItem::RoomAccessChanged, this, &StreamController::RoomAccessChanged);
}

void StreamController::EmitStreamState()
{
    emit StreamIdChanged();
    emit StreamTypeChanged();
    emit StreamDirectionChanged();
    emit NameChanged();
    emit IsPublisherChanged();
    emit IsLocalParticipantChanged();
    emit IsActiveSpeakerChanged();
    emit HasConnectionIssuesChanged();
    emit CanStopStreamChanged();
    emit IsPinnedChanged();
    emit IsPoppedOutChanged();
    emit HasVideoSourceChanged();
    emit IsVideoCaptureEnabledChanged();
    emit IsVideoRenderEnabledChanged();
    emit IsVideoDisplayEnabledChanged();
    emit IsVideoVisibleChanged();
    emit HasAudioSourceChanged();
    emit IsAudioCaptureEnabledChanged();
    emit HasAudioPlaybackDeviceChanged();
    emit IsAudioPlaybackEnabledChanged();
    emit PlaybackVolumeChanged();
    emit MaxAudioPlaybackVolumeChanged();
    emit IsRemoteAppChanged();
    emit IsDeckLinkOutputActiveChanged();
    emit UserNameInitialsChanged();
    emit RoomAccessChanged();
}

void StreamController::componentComplete()
{
    VideoFrameController::componentComplete();
    BindAttachedControllers();
    if (auto *content = findChild<QQuickItem *>(QStringLiteral("streamContent")))
        content->setFlag(QQuickItem::ItemObservesViewport);
}

// The drawings, the watermark and the play bar follow the tile's stream, also when a tile is reused
// for another stream.
void StreamController::BindAttachedControllers()
{
    if (const auto canvas = GetDrawingsCanvasController()) {
        canvas->SetStream(stream);
        canvas->SetVideoScaleMode(GetVideoScaleMode());
    }
    if (const auto overlay = GetWatermarkOverlayController(); overlay && stream) {
        if (const auto room = stream->GetRoom().lock()) {
            overlay->SetStreamRoom(room);
            overlay->SetStream(stream);
            overlay->SetVideoScaleMode(GetVideoScaleMode());
        }
    }
    if (const auto bar = GetPlayBarController(); bar && stream) {
        if (const auto room = stream->GetRoom().lock()) {
            bar->SetStreamRoom(room);
            bar->SetStream(stream);
        }
    }
}

void StreamController::OnVideoStateChanged()
{
    SetVideoEnabled(stream && stream->IsVideoCaptureEnabled(false) && stream->IsVideoRenderEnabled());
}

std::optional<Corvanta::StreamIdentifier> StreamController::GetStreamIdentifier() const
{
    if (!stream)
        return std::nullopt;
    return stream->GetStreamIdentifier();
}

std::string StreamController::GetStreamId() const
{
    return stream ? stream->GetStreamIdentifier().ToString(true) : std::string();
}

RateMeasurement StreamController::GetVideoFrameRate() const
{
    return stream ? stream->GetVideoFrameRate() : RateMeasurement{};
}

DrawingsCanvasController *StreamController::GetDrawingsCanvasController()
{
    return FindNamedChild(this, "drawingsCanvasController", drawingsCanvas);
}

WatermarkOverlayController *StreamController::GetWatermarkOverlayController()
{
    return FindNamedChild(this, "watermarkOverlayController", watermarkOverlay);
}

// Only content and remote-application tiles drive a play bar.
PlayBarController *StreamController::GetPlayBarController() const
{
    if (!IsContentStream() && !IsRemoteApp())
        return nullptr;
    return FindNamedChild(this, "playBarController", playBar);
}

std::shared_ptr<LiveRoom> StreamController::CurrentLiveRoom() const
{
    return std::dynamic_pointer_cast<LiveRoom>(stream ? stream->GetRoom().lock() : nullptr);
}
