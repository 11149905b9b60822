#include "RoomAccessSettingsController.h"

#include "components/StreamModals/DialogItemOpener.h"
#include "windows/MainWindow/MainWindow.h"

QQuickItem *RoomAccessSettingsController::Open(const std::shared_ptr<MainWindow> &window, QQuickItem *parent,
                                               const std::string &roomHash, const std::string &roomId,
                                               bool isRoomPublic)
{
    return OpenDialogItem(
        window, parent,
        QStringLiteral("qrc:/corvanta/gui/components/RoomAccessSettings/RoomAccessSettingsContainer.qml"),
        {{"roomHash", QString::fromStdString(roomHash)},
         {"roomId", QString::fromStdString(roomId)},
         {"isRoomPublic", isRoomPublic}});
}
