#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>

class ViewContext;

// The page that says why a room cannot be opened, with one "OK" that leaves the room flow. Its texts
// are set while the page is built and never change.
class RoomAccessErrorViewController : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ GetTitle CONSTANT)
    Q_PROPERTY(QString message READ GetMessage CONSTANT)
public:
    RoomAccessErrorViewController() = default;

    // Builds the page in the window's scene inside `container`; null when the window, its engine or the
    // document is missing.
    static RoomAccessErrorViewController *CreateView(const std::weak_ptr<ViewContext> &window,
                                                     QPointer<QQuickItem> container, const QString &title,
                                                     const QString &message);

    QString GetTitle() const { return title; }
    QString GetMessage() const { return message; }

    Q_INVOKABLE void cancel();

signals:
    void OnCancelled();

private:
    QString title;
    QString message;
};
