#include "ViewerListItemController.h"

#include "utils/QmlScene.h"

#include <QQmlComponent>
#include <QQmlEngine>

ViewerListItemController::ViewerListItemController(QQuickItem *parent) : QQuickItem(parent) {}

ViewerListItemController *ViewerListItemController::CreateView(std::weak_ptr<QQmlEngine> weakEngine,
                                                               std::shared_ptr<StreamItem> stream, QObject *parent)
{
    const auto engine = weakEngine.lock();
    if (!engine)
        return nullptr;
    const auto component = LoadQmlComponent(
        *engine, QUrl(QStringLiteral("qrc:/corvanta/gui/components/ParticipantList/ViewerListItem.qml")));
    if (!component)
        return nullptr;
    QObject *created = component->beginCreate(engine->rootContext());
    auto *row = qobject_cast<ViewerListItemController *>(created);
    if (!row) {
        delete created;
        return nullptr;
    }
    row->setParent(parent);
    row->SetStream(std::move(stream));
    row->setProperty("modalContainer", QVariant::fromValue(parent));
    component->completeCreate();
    return row;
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
    if (stream)
        stream->removeFromRoom();
}
