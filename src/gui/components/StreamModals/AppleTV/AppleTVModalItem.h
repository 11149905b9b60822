#pragma once

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// The root of an Apple TV dialog. The dialog asks its owner to close it through CloseAppleTVModal with
// its own kind (AppleTVModal: 0 attach, 1 request).
class AppleTVModalItem : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
public:
    using QQuickItem::QQuickItem;

signals:
    void CloseAppleTVModal(int kind);
};
