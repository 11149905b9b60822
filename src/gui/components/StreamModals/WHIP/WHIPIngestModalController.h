#pragma once

#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>

class ViewContext;
class StreamRoom;

// The native half of the WHIP ingest dialog, the root of its document: fetches the room's WHIP endpoint
// and bearer token once it is open, resets the token on request and confirms copies with a toast. The
// client publishes nothing here; an outside encoder connects with the two values.
class WHIPIngestModalController : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString serverURL READ GetServerURL WRITE SetServerURL NOTIFY ServerURLChanged)
    Q_PROPERTY(QString streamKey READ GetStreamKey WRITE SetStreamKey NOTIFY StreamKeyChanged)
    Q_PROPERTY(QString helpArticleLink READ GetHelpArticleLink CONSTANT)
public:
    WHIPIngestModalController();
    ~WHIPIngestModalController() override = default;

    // Builds the dialog under `parent`, opens it and starts the fetch; null when the window, its scene,
    // the document or the window's room is missing.
    static WHIPIngestModalController *Open(std::shared_ptr<ViewContext> window, QQuickItem *parent);

    void FetchConnectionInfo();

    Q_INVOKABLE void closeModal();
    Q_INVOKABLE void refreshKey();
    Q_INVOKABLE void showCopyToast();

    QString GetServerURL() const { return serverURL; }
    void SetServerURL(const QString &url);
    QString GetStreamKey() const { return streamKey; }
    void SetStreamKey(const QString &key);
    QString GetHelpArticleLink() const;

    // For tests and the opener: the room whose id the back end is asked about.
    void SetRoom(const std::weak_ptr<StreamRoom> &newRoom) { room = newRoom; }
    void SetMainWindow(const std::weak_ptr<ViewContext> &window) { mainWindow = window; }

signals:
    void ServerURLChanged();
    void StreamKeyChanged();

protected slots:
    void componentComplete() override;

private:
    std::weak_ptr<StreamRoom> room;
    std::weak_ptr<ViewContext> mainWindow;
    QString serverURL;
    QString streamKey;
};
