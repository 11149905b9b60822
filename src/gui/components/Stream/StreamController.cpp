/*
 * Builds a stream's tile from its QML document and binds the tile to a stream, moving signal
 * connections, video feed and child controllers along when the stream changes. CreateView sets the
 * stream while the document is still unfinished, so SetStream leaves the child controllers to
 * componentComplete; on a completed tile SetStream binds them itself. The stream getters answer
 * with an empty or default value while no stream is set.
 */
#include "StreamController.h"

#include "StreamPresentation.h"
#include "StreamTileRelay.h"
#include "components/PlayBar/PlayBarController.h"
#include "room/LiveRoom.h"
#include "room/StreamItem.h"

#include <Corvanta/Backend/RemoteApp.h>
#include <Corvanta/Logger.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>

namespace {

const QUrl TileDocument(QStringLiteral("qrc:/corvanta/gui/components/Stream/Stream.qml"));

} // namespace

StreamController::StreamController(QQuickItem *parent) : VideoFrameController(parent) {}

StreamController::~StreamController() = default;

StreamController *StreamController::CreateView(std::weak_ptr<QQmlEngine> weakEngine, std::shared_ptr<StreamItem> item,
                                               QObject *parent, QQuickItem *parentItem, bool isDetached,
                                               std::weak_ptr<ViewContext> context)
{
    // The caller holds the engine weakly; this lock keeps it alive until the tile is complete.
    const auto engine = weakEngine.lock();
    if (!engine)
        return nullptr;
    QQmlComponent component(engine.get(), TileDocument);
    if (component.isError())
        LOG(Corvanta::Logger::Error, "QML", "Error loading QML: %s", component.errorString().toUtf8().constData());
    // Stops a component that is still loading as well as a failed one, since beginCreate needs a
    // ready component.
    if (!component.isReady())
        return nullptr;
    // Creation is split so that parent, context and stream are in place before componentComplete
    // runs; completeCreate must follow on the success path.
    QObject *created = component.beginCreate(engine->rootContext());
    auto *tile = qobject_cast<StreamController *>(created);
    // The document's root may be of another type, or null when creation failed; deleting null does
    // nothing.
    if (!tile) {
        delete created;
        return nullptr;
    }
    // The QObject parent owns the tile, while the parent item only places it in the scene. With a
    // null parent the caller has to delete it.
    tile->setParent(parent);
    tile->setParentItem(parentItem);
    tile->SetViewContext(std::move(context));
    tile->SetStream(item);
    tile->SetIsDetached(isDetached);
    // Falls back to the QObject parent when it is an item. The parentWindow property is constant
    // and signals no change, so it is set before the document completes.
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
    panels.AttachToWindow(window);
}

void StreamController::SetVideoScaleMode(int mode)
{
    VideoFrameController::SetVideoScaleMode(mode);
    // Bind hands over the mode only at binding time, so a later change has to be passed on here.
    children.SetVideoScaleMode(mode);
}

bool StreamController::IsPriorityRender() const
{
    // The room's primary stream has priority whatever the base class answers.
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
    // Setting the same stream again, or null on an empty tile, announces nothing.
    if (value == stream)
        return;
    if (stream) {
        // Drops every connection from the old stream to this tile, lambdas included, or the old
        // stream would go on driving it.
        disconnect(stream.get(), nullptr, this, nullptr);
        if (const auto app = stream->GetRemoteApp())
            disconnect(app.get(), nullptr, this, nullptr);
    }
    // These two have the room as sender, so the disconnects above miss them. An empty handle is
    // harmless.
    disconnect(roomHoverConnection);
    disconnect(primaryStreamConnection);
    stream = value;
    sight.SetStream(stream);
    // Before completion the document's children may not exist yet; componentComplete catches up.
    if (isComponentComplete())
        children.Bind(stream, GetVideoScaleMode());
    // A stream whose room has ended stays silent: nothing is connected and nothing announced.
    if (!stream || !stream->GetRoom().lock()) {
        // Disconnecting signals does not end the feed, so it is cleared separately.
        ReadFeed(nullptr);
        return;
    }
    ConnectStream();
    ReadFeed(stream->GetMediaFeed());
    if (const auto room = LiveRoomOf(stream)) {
        roomHoverConnection = connect(room.get(), &LiveRoom::MouseOverStreamsChanged, this,
                                      &StreamController::MouseOverStreamsChanged);
        // The renderer takes the tile's priority at the scene's next synchronisation.
        primaryStreamConnection = connect(room.get(), &StreamRoom::PrimaryStreamChanged, this, [this] { update(); });
    }
    StreamTileRelay::AnnounceAll(*this);
    // The type of a stream is known from the start; a tile bound to a shared application follows it at once.
    SubscribeToRemoteAppStateChange();
}

// The repeated signals first: a reaction below runs after the tile announced the change.
void StreamController::ConnectStream()
{
    // The connections do not own the stream; the member keeps it alive, and they end with the
    // tile.
    StreamItem *item = stream.get();
    StreamTileRelay::Connect(*item, *this);
    // A stream that is popped out leaves the pinned ones.
    connect(item, &StreamItem::IsPoppedOutChanged, this, [this] { SetPinned(IsPinned() && !IsPoppedOut()); });
    connect(item, &StreamItem::IsVideoCaptureEnabledChanged, this, &StreamController::OnVideoStateChanged);
    connect(item, &StreamItem::IsVideoRenderEnabledChanged, this, &StreamController::OnVideoStateChanged);
    connect(item, &StreamItem::StreamTypeChanged, this, &StreamController::SubscribeToRemoteAppStateChange);
}

void StreamController::componentComplete()
{
    VideoFrameController::componentComplete();
    // The drawings, the watermark and the play bar follow the tile's stream, also when a tile is reused
    // for another stream.
    children.Bind(stream, GetVideoScaleMode());
    if (auto *content = findChild<QQuickItem *>(QStringLiteral("streamContent")))
        content->setFlag(QQuickItem::ItemObservesViewport);
}

void StreamController::OnVideoStateChanged()
{
    // Both switches must be on: capture on with render off gives false, and so does a missing
    // stream.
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
    return children.GetDrawingsCanvas();
}

WatermarkOverlayController *StreamController::GetWatermarkOverlayController()
{
    return children.GetWatermarkOverlay();
}

PlayBarController *StreamController::GetPlayBarController() const
{
    return children.GetPlayBar(stream.get());
}

Corvanta::VideoPresentationMetadata StreamController::GetVideoFormatInfo() const
{
    return DescribePresentation(stream.get(), *this);
}
