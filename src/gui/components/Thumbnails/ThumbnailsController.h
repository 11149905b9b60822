#pragma once

#include <QColor>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>

class StreamController;
class StreamRoom;
class StreamsOrderingHandler;
class VulkanWindow;

// The strip of stream tiles: one tile per contributing stream, in the room's display order, laid out
// as a row, a column or a grid inside this item.
class ThumbnailsController : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int thumbnailsLayout READ GetThumbnailsLayout WRITE SetThumbnailsLayout NOTIFY thumbnailsLayoutChanged)
    Q_PROPERTY(bool isThumbnailsHidden READ IsThumbnailsHidden WRITE SetIsThumbnailsHidden
                   NOTIFY thumbnailsHiddenChanged)
    Q_PROPERTY(bool canReceiveFrames READ CanReceiveFrames WRITE SetCanReceiveFrames NOTIFY canReceiveFramesChanged)
    Q_PROPERTY(int visibleThumbnailsCount READ GetVisibleThumbnailsCount NOTIFY visibleThumbnailsCountChanged)
    Q_PROPERTY(QColor backgroundColor MEMBER backgroundColor NOTIFY backgroundColorChanged)
    Q_PROPERTY(int spacing MEMBER spacing NOTIFY spacingChanged)

public:
    enum ThumbnailsLayout { Horizontal = 0, Vertical = 1, Grid = 2 };
    Q_ENUM(ThumbnailsLayout)

    explicit ThumbnailsController(QQuickItem *parent = nullptr);
    ~ThumbnailsController() override;

    void SetWindow(VulkanWindow *window);
    void SetStreamRoom(std::weak_ptr<StreamRoom> room);
    void SetStreamsOrderingHandler(const std::shared_ptr<StreamsOrderingHandler> &handler);
    // The tile of that stream, null when the strip has none.
    StreamController *GetStreamController(const std::string &id) const;

    int GetThumbnailsLayout() const { return layout; }
    void SetThumbnailsLayout(int value);
    bool IsThumbnailsHidden() const { return hidden; }
    void SetIsThumbnailsHidden(bool value);
    bool CanReceiveFrames() const { return canReceiveFrames; }
    void SetCanReceiveFrames(bool value);
    int GetVisibleThumbnailsCount() const { return visibleCount; }

signals:
    void thumbnailsLayoutChanged();
    void thumbnailsHiddenChanged(bool hidden);
    void canReceiveFramesChanged(bool canReceive);
    void visibleThumbnailsCountChanged(int visibleThumbnails);
    void backgroundColorChanged();
    void spacingChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void UpdateTiles();
    StreamController *CreateTile();
    void LayOutTiles();

    QPointer<VulkanWindow> window;
    std::weak_ptr<StreamRoom> room;
    std::shared_ptr<StreamsOrderingHandler> ordering;
    mutable std::mutex tilesMutex;
    std::map<std::string, QPointer<StreamController>> tiles;
    std::vector<std::string> order;
    int layout = Horizontal;
    bool hidden = false;
    bool canReceiveFrames = true;
    int visibleCount = 0;
    QColor backgroundColor = Qt::transparent;
    int spacing = 6;
};
