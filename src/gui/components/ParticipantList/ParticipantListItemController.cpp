/*
 * Builds a participant list row from the QML document for its kind and ties it to the tile it
 * reads. CreateView sets the tile and name in the setup callback, then announces the stream;
 * SetStream can later swap the tile.
 */
#include "ParticipantListItemController.h"

#include "modules/Renderer/QmlScene.h"

#include <QVariant>

ParticipantListItemController::ParticipantListItemController(QQuickItem *parent) : QQuickItem(parent) {}

ParticipantListItemController *ParticipantListItemController::CreateView(std::weak_ptr<QQmlEngine> engine,
                                                                         int kind, StreamController *stream,
                                                                         const QString &name, QObject *parent)
{
    QUrl document;
    if (kind == Participant)
        document = QUrl(QStringLiteral("qrc:/corvanta/gui/components/ParticipantList/ParticipantListItem.qml"));
    else if (kind == ContentStream)
        document = QUrl(QStringLiteral("qrc:/corvanta/gui/components/ParticipantList/StreamListItem.qml"));
    auto *row = CreateQmlController<ParticipantListItemController>(
        engine, document, parent, [&](ParticipantListItemController *created) {
            created->setProperty("modalContainer", QVariant::fromValue(parent));
            created->SetStream(stream);
            created->streamName = name;
        });
    if (row)
        emit row->StreamControllerChanged();
    return row;
}

void ParticipantListItemController::SetStream(StreamController *value)
{
    if (value == stream)
        return;
    // Drops every connection from the old tile to this row, so a replaced tile can no longer reach
    // it; a tile already destroyed reads as null here.
    if (stream)
        disconnect(stream, nullptr, this, nullptr);
    stream = value;
    emit StreamControllerChanged();
}
