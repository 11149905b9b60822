#pragma once

#include "components/Stream/StreamController.h"

#include <QList>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

class StreamItem;
class StreamRoom;
class StreamsOrderingHandler;
class ThumbnailItem;
class ViewContext;
class VulkanWindow;

// The native half of a thumbnail strip: one stream tile per publishing stream in the room's display
// order, the video subscription of the tiles, the large grid tiles the core adapts quality for, drag
// reordering and the strip's view actions. The QML view lays the tiles out.
class ThumbnailsController : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int thumbnailsLayout READ GetThumbnailsLayout WRITE SetThumbnailsLayout NOTIFY thumbnailsLayoutChanged)
    Q_PROPERTY(QList<StreamController *> thumbnails READ GetThumbnails NOTIFY thumbnailsChanged)
    Q_PROPERTY(bool isThumbnailsHidden READ IsThumbnailsHidden WRITE SetIsThumbnailsHidden
                   NOTIFY thumbnailsHiddenChanged)
    Q_PROPERTY(bool canReceiveFrames READ CanReceiveFrames WRITE SetCanReceiveFrames NOTIFY canReceiveFramesChanged)
    Q_PROPERTY(int maxThumbnailsCount READ GetMaxThumbnailsCount NOTIFY maxThumbnailsCountChanged)
    Q_PROPERTY(int participantCount READ GetParticipantCount NOTIFY ParticipantListChanged)
    Q_PROPERTY(int visibleThumbnailsCount READ GetVisibleThumbnailsCount WRITE SetVisibleThumbnailsCount
                   NOTIFY visibleThumbnailsCountChanged)

public:
    enum ThumbnailsLayout { Horizontal = 0, Vertical = 1, Grid = 2 };
    Q_ENUM(ThumbnailsLayout)

    explicit ThumbnailsController(QQuickItem *parent = nullptr);
    ~ThumbnailsController() override;

    // Bind in this order: window (and the detached flag), room, ordering handler; the handler builds the tiles.
    void SetWindow(VulkanWindow *window);
    // Handed on to the tiles this strip makes.
    void SetViewContext(std::weak_ptr<ViewContext> context) { viewContext = std::move(context); }
    void SetIsDetached(bool detached);
    void SetStreamRoom(std::weak_ptr<StreamRoom> room);
    void SetStreamsOrderingHandler(const std::shared_ptr<StreamsOrderingHandler> &handler);

    // The tile of that stream, null when the strip has none.
    StreamController *GetStreamController(const std::string &id) const;
    StreamController *AddStreamController(const std::shared_ptr<StreamItem> &stream);
    void RemoveStreamController(const std::string &id, bool deferred);

    int GetThumbnailsLayout() const { return layout; }
    void SetThumbnailsLayout(int value);
    QList<StreamController *> GetThumbnails() const { return thumbnails; }
    bool IsThumbnailsHidden() const { return hidden; }
    void SetIsThumbnailsHidden(bool value);
    bool CanReceiveFrames() const { return canReceiveFrames; }
    void SetCanReceiveFrames(bool value);
    int GetMaxThumbnailsCount() const;
    int GetParticipantCount() const;
    int GetVisibleThumbnailsCount() const { return visibleThumbnailsCount; }
    void SetVisibleThumbnailsCount(int value);

    Q_INVOKABLE void attachThumbnails(bool isAttached, int layout);
    Q_INVOKABLE void closeThumbnails();
    Q_INVOKABLE void toggleParticipantList();
    // The view calls it after each visibility pass: tiles shown large in the grid get better quality.
    Q_INVOKABLE void thumbnailsVisibilityUpdated();

signals:
    void thumbnailsLayoutChanged();
    void thumbnailsChanged(QList<StreamController *> thumbnails);
    void thumbnailsHiddenChanged(bool hidden);
    void canReceiveFramesChanged(bool canReceive);
    void maxThumbnailsCountChanged(int maxThumbnailsCount);
    void ParticipantListChanged();
    void visibleThumbnailsCountChanged(int visibleThumbnailsCount);
    void draggingUpdated(int visibilityIndex, int dragIndex);
    void visibleGridThumbnailsChanged(std::vector<std::string> ids);

private:
    void UpdateThumbnails();
    void ConnectStreamController(StreamController *tile);
    void OnDragEnteredItem(const QString &itemId, const QString &draggingId);
    void MoveStream(const QString &id, const QString &targetId);
    void OnPrimaryStreamChanged(const std::string &primary, const std::string &previous);
    void UpdateAdaptiveStreams(const std::vector<std::string> &large);
    void ResetVisibleGrid();
    void RunOnLiveRoom(bool attach, bool close, int detachLayout);
    int DragAxisOfLayout() const;

    mutable std::recursive_mutex registryMutex;
    std::unordered_map<std::string, std::shared_ptr<ThumbnailItem>> registry;
    QList<StreamController *> thumbnails;
    std::weak_ptr<StreamRoom> room;
    std::shared_ptr<StreamsOrderingHandler> ordering;
    VulkanWindow *window = nullptr;
    std::weak_ptr<ViewContext> viewContext;
    int layout = Horizontal;
    bool hidden = false;
    bool canReceiveFrames = true;
    bool detached = false;
    int visibleThumbnailsCount = 0;
    std::vector<std::string> visibleGridList;
};
