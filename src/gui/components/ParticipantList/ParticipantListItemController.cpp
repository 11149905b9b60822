#include "ParticipantListItemController.h"

#include "utils/QmlScene.h"

#include <QQmlComponent>
#include <QQmlEngine>

ParticipantListItemController::ParticipantListItemController(QQuickItem *parent) : QQuickItem(parent) {}

ParticipantListItemController *ParticipantListItemController::CreateView(std::weak_ptr<QQmlEngine> weakEngine,
                                                                         int kind, StreamController *stream,
                                                                         const QString &name, QObject *parent)
{
    const auto engine = weakEngine.lock();
    if (!engine)
        return nullptr;
    QUrl document;
    if (kind == Participant)
        document = QUrl(QStringLiteral("qrc:/corvanta/gui/components/ParticipantList/ParticipantListItem.qml"));
    else if (kind == ContentStream)
        document = QUrl(QStringLiteral("qrc:/corvanta/gui/components/ParticipantList/StreamListItem.qml"));
    const auto component = LoadQmlComponent(*engine, document);
    if (!component)
        return nullptr;
    QObject *created = component->beginCreate(engine->rootContext());
    auto *row = qobject_cast<ParticipantListItemController *>(created);
    if (!row) {
        delete created;
        return nullptr;
    }
    row->setParent(parent);
    row->setProperty("modalContainer", QVariant::fromValue(parent));
    row->SetStream(stream);
    row->streamName = name;
    component->completeCreate();
    emit row->StreamControllerChanged();
    return row;
}

void ParticipantListItemController::SetStream(StreamController *value)
{
    if (value == stream)
        return;
    if (stream)
        disconnect(stream, nullptr, this, nullptr);
    stream = value;
    emit StreamControllerChanged();
}
