/*
 * Holds the opening, the wiring of close requests and the removal behind the room's dialogs. Open
 * fills a slot with the item a controller returns, the access, settings and Apple TV methods then
 * connect its signals to the room, and CloseDialog empties the slot. The window is read through
 * the host's member, so nothing opens before the host has attached it.
 */
#include "MainWindowRoomDialogs.h"

#include "MainWindow.h"

#include "components/LiveRoom/LiveRoomViewController.h"
#include "components/RoomAccessSettings/RoomAccessSettingsController.h"
#include "components/RoomSettings/RoomSettingsController.h"
#include "components/StreamModals/AppleTV/AppleTVModal.h"
#include "modules/Renderer/QmlScene.h"
#include "room/LiveRoom.h"

#include <QQuickItem>

// These are references to the host's own members, not copies: a view made later is seen by the
// next Open. What they refer to must outlive this object.
MainWindowRoomDialogs::MainWindowRoomDialogs(LiveRoom &room, const std::weak_ptr<MainWindow> &window,
                                             const QPointer<LiveRoomViewController> &view,
                                             MainWindowDeviceSettings &deviceSettings)
    : room(room), window(window), view(view), deviceSettings(deviceSettings)
{
}

bool MainWindowRoomDialogs::Open(RoomDialog dialog, const Opener &open)
{
    // The lock also keeps the window alive while the opener runs.
    const auto shown = window.lock();
    if (!shown)
        return false;
    // Null when there is no live-room view; the opener is called all the same.
    QQuickItem *parent = view.data();
    Item(dialog) = open(shown, parent);
    return true;
}

bool MainWindowRoomDialogs::OpenAppleTV(const Opener &open)
{
    if (!Open(RoomDialog::AppleTV, open))
        return false;
    ConnectCloseAppleTVModal(Item(RoomDialog::AppleTV), &room,
                             [this](AppleTVModal kind) { room.GetDialogs().CloseAppleTVModal(kind, false); });
    return true;
}

void MainWindowRoomDialogs::OpenRoomAccessPopup(const std::string &roomHash, const std::string &roomId, bool isPublic)
{
    Open(RoomDialog::RoomAccessPopup, [&](const std::shared_ptr<MainWindow> &shown, QQuickItem *parent) {
        return RoomAccessSettingsController::Open(shown, parent, roomHash, roomId, isPublic);
    });
    // Read back from the slot because Open only tells whether there was a window; a controller
    // that returned no item leaves this null.
    QQuickItem *popup = Item(RoomDialog::RoomAccessPopup);
    if (!popup)
        return;
    // Found by object name anywhere below the popup. If the name changes there, the popup still
    // opens but its closing no longer reaches the room.
    if (auto *controller = popup->findChild<RoomAccessSettingsController *>(QStringLiteral("roomAccessController"),
                                                                             Qt::FindChildrenRecursively))
        QObject::connect(controller, &RoomAccessSettingsController::RoomAccessPopupDeleted,
                         &room.GetDialogs(), &RoomDialogs::CloseRoomAccessPopup, Qt::QueuedConnection);
}

void MainWindowRoomDialogs::OpenRoomSettingsPopup(const std::string &roomId, const std::string &roomName,
                                                  bool isPublic)
{
    Open(RoomDialog::RoomSettingsPopup, [&](const std::shared_ptr<MainWindow> &shown, QQuickItem *parent) {
        return RoomSettingsController::Open(shown, parent, QString::fromStdString(roomId),
                                            QString::fromStdString(roomName), isPublic);
    });
    QQuickItem *popup = Item(RoomDialog::RoomSettingsPopup);
    if (!popup)
        return;
    if (auto *controller = popup->findChild<RoomSettingsController *>(QStringLiteral("roomSettingsController"),
                                                                       Qt::FindChildrenRecursively)) {
        // The room is the context object, so the connection ends with the room that the captured
        // starts belong to.
        QObject::connect(controller, &RoomSettingsController::RoomUpdated, &room,
                         [&starts = room.GetStarts()] { starts.UpdateRoomInformation(); });
        QObject::connect(controller, &RoomSettingsController::RoomSettingsPopupDeleted,
                         &room.GetDialogs(), &RoomDialogs::CloseRoomSettingsPopup, Qt::QueuedConnection);
    }
}

// The room's pop-ups ask for their closing through queued connections, so they go at once (see
// DeleteViewItemNow); the other dialogs may ask from inside their own handlers, so their items go on
// the event loop's next turn.
void MainWindowRoomDialogs::CloseDialog(RoomDialog dialog)
{
    QPointer<QQuickItem> &item = Item(dialog);
    if (dialog == RoomDialog::RoomAccessPopup || dialog == RoomDialog::RoomSettingsPopup)
        DeleteViewItemNow(item);
    else
        RemoveViewItem(item);
    // Cleared for both ways, so that IsDialogOpen answers false at once, even while an item waits
    // for its deferred deletion.
    item = nullptr;
}
