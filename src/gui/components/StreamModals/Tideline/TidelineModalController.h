#pragma once

#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>

class ViewContext;
class LiveRoom;

// The broadcast-key dialog: the server name, the server room and the stream key with which the broadcast
// software publishes into the current room. The key comes from the service, and a new one is made when
// the user has none yet or asks for another.
class TidelineModalController : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString serverName READ GetServerName WRITE SetServerName NOTIFY ServerNameChanged)
    Q_PROPERTY(QString serverRoom READ GetServerRoom WRITE SetServerRoom NOTIFY ServerRoomChanged)
    Q_PROPERTY(QString streamKey READ GetStreamKey WRITE SetStreamKey NOTIFY StreamKeyChanged)
    // The two pages the view links to: the broadcast software's download page and the help article on
    // its stream keys.
    Q_PROPERTY(QString downloadPageLink READ GetDownloadPageLink CONSTANT)
    Q_PROPERTY(QString streamKeysArticleLink READ GetStreamKeysArticleLink CONSTANT)
public:
    TidelineModalController() = default;
    ~TidelineModalController() override;

    // Creates the dialog under `parent` (the live-room view), opens it and asks the service for the
    // room's configuration; null when the window, its QML engine, the document or the room is missing.
    static TidelineModalController *Open(std::shared_ptr<ViewContext> window, QQuickItem *parent);

    QString GetServerName() const { return serverName; }
    void SetServerName(const QString &name);
    QString GetServerRoom() const { return serverRoom; }
    void SetServerRoom(const QString &room);
    QString GetStreamKey() const { return streamKey; }
    void SetStreamKey(const QString &key);
    QString GetDownloadPageLink() const;
    QString GetStreamKeysArticleLink() const;

    Q_INVOKABLE void closeModal();
    Q_INVOKABLE void createStreamKey();
    Q_INVOKABLE void showCopyToast();

signals:
    void ServerNameChanged();
    void ServerRoomChanged();
    void StreamKeyChanged();

private:
    void fetchStreamConfig();

    std::weak_ptr<LiveRoom> room;
    std::weak_ptr<ViewContext> mainWindow;
    QString serverName;
    QString serverRoom;
    QString streamKey;
};
