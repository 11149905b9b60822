/*
 * Builds a list row for a watching stream from ViewerListItem.qml and shares ownership of its
 * stream item. CreateView binds the stream through SetStream, which signals only a real change,
 * and removeFromRoom passes the request on to that item.
 */
#include "ViewerListItemController.h"

#include "modules/Renderer/QmlScene.h"

#include <QVariant>

ViewerListItemController::ViewerListItemController(QQuickItem *parent) : QQuickItem(parent) {}

ViewerListItemController *ViewerListItemController::CreateView(std::weak_ptr<QQmlEngine> engine,
                                                               std::shared_ptr<StreamItem> stream, QObject *parent)
{
    return CreateQmlController<ViewerListItemController>(
        engine, QUrl(QStringLiteral("qrc:/corvanta/gui/components/ParticipantList/ViewerListItem.qml")), parent,
        [&](ViewerListItemController *row) {
            row->SetStream(std::move(stream));
            row->setProperty("modalContainer", QVariant::fromValue(parent));
        });
}

void ViewerListItemController::SetStream(std::shared_ptr<StreamItem> value)
{
    if (value == stream)
        return;
    stream = std::move(value);
    emit StreamItemChanged();
}

void ViewerListItemController::removeFromRoom()
{
    // A row without a stream ignores the request.
    if (stream)
        stream->removeFromRoom();
}
