#include "RoomSettingsController.h"

#include "components/StreamModals/DialogItemOpener.h"
#include "windows/MainWindow/MainWindow.h"

#include <QQuickItem>

QQuickItem *RoomSettingsController::Open(const std::shared_ptr<MainWindow> &window, QQuickItem *parent,
                                         const std::string &roomId, const std::string &roomName, bool isRoomPublic)
{
    QQuickItem *popup = OpenDialogItem(
        window, parent, QStringLiteral("qrc:/corvanta/gui/components/RoomSettings/RoomSettingsPopup.qml"),
        {{"roomId", QString::fromStdString(roomId)},
         {"roomName", QString::fromStdString(roomName)},
         {"isRoomPublic", isRoomPublic}});
    if (popup && !popup->findChild<RoomSettingsController *>(QStringLiteral("roomSettingsController"))) {
        popup->setVisible(false);
        popup->setParentItem(nullptr);
        popup->deleteLater();
        return nullptr;
    }
    return popup;
}
