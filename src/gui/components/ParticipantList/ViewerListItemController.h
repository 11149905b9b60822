#pragma once

#include "room/StreamItem.h"

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <memory>

class QQmlEngine;

// A row of the participant list for someone who only watches; the row keeps their stream item alive.
class ViewerListItemController : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(StreamItem *stream READ GetStream NOTIFY StreamItemChanged)

public:
    explicit ViewerListItemController(QQuickItem *parent = nullptr);

    // Null when the engine is gone or the row's document does not load.
    static ViewerListItemController *CreateView(std::weak_ptr<QQmlEngine> engine, std::shared_ptr<StreamItem> stream,
                                                QObject *parent);

    StreamItem *GetStream() const { return stream.get(); }
    void SetStream(std::shared_ptr<StreamItem> value);
    Q_INVOKABLE void removeFromRoom();

signals:
    void StreamItemChanged();

private:
    std::shared_ptr<StreamItem> stream;
};
