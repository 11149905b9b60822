#pragma once

#include "components/Stream/StreamController.h"

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <memory>

class QQmlEngine;

// A row of the participant list for a publishing participant or a content stream. The row reads and
// acts on its stream through a tile of its own that nothing shows.
class ParticipantListItemController : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(StreamController *stream READ GetStream NOTIFY StreamControllerChanged)
    Q_PROPERTY(QString streamName READ GetStreamName CONSTANT)

public:
    enum Kind { Participant = 0, ContentStream = 1 };

    explicit ParticipantListItemController(QQuickItem *parent = nullptr);

    // Null when the engine is gone or the row's document does not load.
    static ParticipantListItemController *CreateView(std::weak_ptr<QQmlEngine> engine, int kind,
                                                     StreamController *stream, const QString &name,
                                                     QObject *parent);

    StreamController *GetStream() const { return stream.data(); }
    void SetStream(StreamController *value);
    QString GetStreamName() const { return streamName; }

signals:
    void StreamControllerChanged();

private:
    QPointer<StreamController> stream;
    QString streamName;
};
