#include "ThumbnailsController.h"

#include "components/Stream/StreamController.h"
#include "room/StreamItem.h"
#include "room/StreamRoom.h"
#include "room/StreamsOrderingHandler.h"
#include "windows/VulkanWindow/VulkanWindow.h"

#include <Corvanta/Logger.h>

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>

#include <algorithm>
#include <cmath>

namespace {

constexpr double TileAspectRatio = 16.0 / 9.0;
const QUrl TileDocument(QStringLiteral("qrc:/corvanta/gui/components/Stream/Stream.qml"));

} // namespace

ThumbnailsController::ThumbnailsController(QQuickItem *parent) : QQuickItem(parent) {}

ThumbnailsController::~ThumbnailsController() = default;

void ThumbnailsController::SetWindow(VulkanWindow *value)
{
    window = value;
    std::lock_guard lock(tilesMutex);
    for (const auto &[id, tile] : tiles)
        if (tile)
            tile->AttachToWindow(window, false);
}

void ThumbnailsController::SetStreamRoom(std::weak_ptr<StreamRoom> value)
{
    if (const auto old = room.lock())
        disconnect(old.get(), nullptr, this, nullptr);
    room = std::move(value);
    if (const auto locked = room.lock()) {
        connect(locked.get(), &StreamRoom::ParticipantListChanged, this, &ThumbnailsController::UpdateTiles,
                Qt::QueuedConnection);
        connect(locked.get(), &StreamRoom::ContentStreamListChanged, this, &ThumbnailsController::UpdateTiles,
                Qt::QueuedConnection);
    }
    UpdateTiles();
}

void ThumbnailsController::SetStreamsOrderingHandler(const std::shared_ptr<StreamsOrderingHandler> &handler)
{
    if (ordering)
        disconnect(ordering.get(), nullptr, this, nullptr);
    ordering = handler;
    if (ordering) {
        connect(ordering.get(), &StreamsOrderingHandler::StreamsChanged, this, &ThumbnailsController::UpdateTiles,
                Qt::QueuedConnection);
        connect(ordering.get(), &StreamsOrderingHandler::maxThumbnailsCountChanged, this,
                &ThumbnailsController::LayOutTiles);
    }
    UpdateTiles();
}

StreamController *ThumbnailsController::GetStreamController(const std::string &id) const
{
    std::lock_guard lock(tilesMutex);
    const auto found = tiles.find(id);
    return found == tiles.end() ? nullptr : found->second.data();
}

void ThumbnailsController::SetThumbnailsLayout(int value)
{
    if (value == layout)
        return;
    layout = value;
    emit thumbnailsLayoutChanged();
    LayOutTiles();
}

void ThumbnailsController::SetIsThumbnailsHidden(bool value)
{
    if (value == hidden)
        return;
    hidden = value;
    emit thumbnailsHiddenChanged(hidden);
    LayOutTiles();
}

void ThumbnailsController::SetCanReceiveFrames(bool value)
{
    if (value == canReceiveFrames)
        return;
    canReceiveFrames = value;
    emit canReceiveFramesChanged(canReceiveFrames);
    LayOutTiles();
}

void ThumbnailsController::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        LayOutTiles();
}

// The streams that contribute (publishers and content) get a tile each, in the room's display order.
void ThumbnailsController::UpdateTiles()
{
    const auto locked = room.lock();
    std::vector<std::shared_ptr<StreamItem>> streams;
    if (locked) {
        auto all = locked->GetStreams();
        if (ordering) {
            for (const auto &entry : ordering->GetOrderedStreams())
                for (const auto &stream : all)
                    if (stream->GetId().toStdString() == entry.id)
                        streams.push_back(stream);
        }
        for (const auto &stream : all)
            if (std::find(streams.begin(), streams.end(), stream) == streams.end())
                streams.push_back(stream);
    }
    std::vector<std::string> ids;
    std::map<std::string, QPointer<StreamController>> kept;
    std::vector<std::pair<std::string, std::shared_ptr<StreamItem>>> added;
    {
        std::lock_guard lock(tilesMutex);
        for (const auto &stream : streams) {
            if (!stream->IsContentStream() && !stream->IsPublisher())
                continue;
            const std::string id = stream->GetId().toStdString();
            ids.push_back(id);
            const auto found = tiles.find(id);
            if (found != tiles.end() && found->second) {
                kept[id] = found->second;
                tiles.erase(found);
            } else {
                added.emplace_back(id, stream);
            }
        }
        for (const auto &[id, tile] : tiles)
            if (tile)
                tile->deleteLater();
        tiles = std::move(kept);
        order = ids;
    }
    for (const auto &[id, stream] : added) {
        StreamController *tile = CreateTile();
        if (!tile)
            continue;
        tile->SetStream(stream);
        if (window)
            tile->AttachToWindow(window, false);
        std::lock_guard lock(tilesMutex);
        tiles[id] = tile;
    }
    LayOutTiles();
}

StreamController *ThumbnailsController::CreateTile()
{
    QQmlEngine *engine = qmlEngine(this);
    if (!engine)
        return nullptr;
    QQmlComponent component(engine, TileDocument);
    QObject *created = component.beginCreate(qmlContext(this));
    auto *tile = qobject_cast<StreamController *>(created);
    if (!tile) {
        LOG(Corvanta::Logger::Error, "QML", "Error loading QML: %s", component.errorString().toUtf8().constData());
        delete created;
        return nullptr;
    }
    tile->setParent(this);
    tile->setParentItem(this);
    component.completeCreate();
    return tile;
}

// A row or column of 16:9 tiles as far as the strip reaches (and the room's maximum allows), or a
// grid whose cells share the whole area.
void ThumbnailsController::LayOutTiles()
{
    std::vector<StreamController *> shown;
    {
        std::lock_guard lock(tilesMutex);
        for (const auto &id : order)
            if (const auto found = tiles.find(id); found != tiles.end() && found->second)
                shown.push_back(found->second);
    }
    const double w = width(), h = height(), gap = spacing;
    const int count = static_cast<int>(shown.size());
    int visible = 0;
    const bool stripVisible = !hidden && canReceiveFrames;
    // Cells of the main viewer's grid carry a frame and show their overlay only on hover.
    const auto locked = room.lock();
    const bool recording = locked && locked->GetRoomMode() == RoomMode::Recording;
    for (StreamController *tile : shown) {
        tile->setProperty("isAttachedGridView", layout == Grid);
        tile->setProperty("isRecordingMode", recording);
        tile->SetBorderWidth(layout == Grid ? 4 : 0);
    }
    const int maximum = ordering && layout != Grid ? ordering->GetMaxThumbnailsCount() : 0;
    if (layout == Grid && count > 0) {
        const int columns = static_cast<int>(std::ceil(std::sqrt(double(count))));
        const int rows = (count + columns - 1) / columns;
        const double cellWidth = std::max(0.0, (w - gap * (columns - 1)) / columns);
        const double cellHeight = std::max(0.0, (h - gap * (rows - 1)) / rows);
        const double tileWidth = std::min(cellWidth, cellHeight * TileAspectRatio);
        const double tileHeight = tileWidth / TileAspectRatio;
        for (int index = 0; index < count; ++index) {
            const int row = index / columns, column = index % columns;
            const double x = column * (cellWidth + gap) + (cellWidth - tileWidth) / 2;
            const double y = row * (cellHeight + gap) + (cellHeight - tileHeight) / 2;
            shown[index]->setPosition({x, y});
            shown[index]->setSize({tileWidth, tileHeight});
            shown[index]->setVisible(stripVisible);
        }
        visible = count;
    } else {
        const bool horizontal = layout == Horizontal;
        const double tileHeight = horizontal ? h : w / TileAspectRatio;
        const double tileWidth = horizontal ? h * TileAspectRatio : w;
        const double step = (horizontal ? tileWidth : tileHeight) + gap;
        const double room = horizontal ? w : h;
        for (int index = 0; index < count; ++index) {
            const bool fits = step > gap && (index + 1) * step - gap <= room + 0.5
                              && (maximum <= 0 || index < maximum);
            shown[index]->setPosition(horizontal ? QPointF(index * step, 0) : QPointF(0, index * step));
            shown[index]->setSize({tileWidth, tileHeight});
            shown[index]->setVisible(stripVisible && fits);
            if (fits)
                ++visible;
        }
    }
    if (visible != visibleCount) {
        visibleCount = visible;
        emit visibleThumbnailsCountChanged(visibleCount);
    }
}
