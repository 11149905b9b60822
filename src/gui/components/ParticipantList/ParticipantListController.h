#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <map>
#include <memory>
#include <string>

class ParticipantListItemController;
class StreamItem;
class StreamRoom;
class StreamsOrderingHandler;
class ViewerListItemController;
class ViewContext;
class VulkanWindow;

// The live room's participant list: one native row per stream, kept across rebuilds by stream id and
// placed into the column of its section (active, streams, viewers) in the room's stream order.
class ParticipantListController : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int participantCount READ GetParticipantCount NOTIFY ParticipantListChanged)
    Q_PROPERTY(int activeParticipantCount READ GetActiveParticipantCount NOTIFY ParticipantListChanged)
    Q_PROPERTY(int viewerCount READ GetViewerCount NOTIFY ParticipantListChanged)
    Q_PROPERTY(int contentStreamCount READ GetContentStreamCount NOTIFY ParticipantListChanged)

public:
    explicit ParticipantListController(QQuickItem *parent = nullptr);
    ~ParticipantListController() override;

    // Bind in this order: room, window, ordering handler; the handler builds the first rows.
    void InitializeColumns(const std::shared_ptr<StreamRoom> &room);
    void SetWindow(std::weak_ptr<VulkanWindow> window);
    // Handed on to the tiles of the list's rows.
    void SetViewContext(std::weak_ptr<ViewContext> context) { viewContext = std::move(context); }
    void SetStreamsOrderingHandler(const std::shared_ptr<StreamsOrderingHandler> &handler);

    int GetParticipantCount() const;
    int GetActiveParticipantCount() const;
    int GetViewerCount() const;
    int GetContentStreamCount() const;

signals:
    void ParticipantListChanged();
    void RoomModeChanged();

public slots:
    void OnStreamsChanged();

private:
    void PlaceStreamRow(const std::string &id, const std::shared_ptr<StreamItem> &stream, VulkanWindow &window,
                        const StreamRoom &room);
    QString ContentRowName(const StreamItem &stream, const StreamRoom &room) const;

    std::weak_ptr<StreamRoom> room;
    std::weak_ptr<VulkanWindow> window;
    std::weak_ptr<ViewContext> viewContext;
    std::shared_ptr<StreamsOrderingHandler> ordering;
    QPointer<QQuickItem> publishersColumn;
    QPointer<QQuickItem> contentStreamsColumn;
    QPointer<QQuickItem> viewersColumn;
    std::map<std::string, QPointer<ParticipantListItemController>> publisherRows;
    std::map<std::string, QPointer<ParticipantListItemController>> contentRows;
    std::map<std::string, QPointer<ViewerListItemController>> viewerRows;
};
