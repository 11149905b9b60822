#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <string>

class ViewContext;

// Carries out what the user asks for on one room of the dashboard: its link, its settings and access
// pop-ups (one of each kind at a time), creation, stream-only entry, deletion, removal from the
// dashboard, its recordings page and an Apple TV sign-in. It owns no room data: every call names the
// room. It tells the dashboard to fetch again through RoomUpdated.
class DashboardRoomsController : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
public:
    using QQuickItem::QQuickItem;

    // Once, when the view is complete; until then nothing that needs the window is shown.
    void SetMainWindow(std::weak_ptr<ViewContext> window);
    void OnDeviceLoginApproved(const std::string &code, bool approved);

    Q_INVOKABLE void showRoomAccessPopup(const QString &roomHash, const QString &roomId, bool isPublic);
    Q_INVOKABLE void showRoomSettingsPopup(const QString &roomId, const QString &roomName, bool isPublic);
    Q_INVOKABLE void showCreateRoomPopup();
    Q_INVOKABLE void streamOnlyRoom(const QString &roomHash);
    Q_INVOKABLE void copyRoomLink(const QString &roomHash);
    Q_INVOKABLE void deleteRoom(const QString &roomId);
    Q_INVOKABLE void showAppleTVPopup(const QString &roomId);
    Q_INVOKABLE void removeRoomFromDashboard(const QString &roomId);
    Q_INVOKABLE QString getRecordingsURL(const QString &roomId) const;

    QQuickItem *GetRoomAccessPopup() const { return roomAccessPopup; }
    QQuickItem *GetRoomSettingsPopup() const { return roomSettingsPopup; }
    QQuickItem *GetAppleTVPopup() const { return appleTVPopup; }

signals:
    void RoomUpdated();

private:
    // One pop-up of a kind at a time, under the main window's root item; true when `open` made one.
    template<typename Open>
    bool OpenPopup(QPointer<QQuickItem> &popup, Open open);
    void ConnectRoomSettingsPopup();
    void ShowRemovalNotice();
    void CloseAppleTVPopup();
    void CloseRoomAccessPopup();
    void CloseRoomSettingsPopup();

    std::weak_ptr<ViewContext> mainWindow;
    QPointer<QQuickItem> roomAccessPopup;
    QPointer<QQuickItem> roomSettingsPopup;
    QPointer<QQuickItem> appleTVPopup;
};
