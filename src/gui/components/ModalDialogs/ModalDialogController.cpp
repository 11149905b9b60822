/*
 * Loads the notice dialogs from one QML document and opens them on request. CreateView looks the
 * dialog items up once, and each Open method then calls the QML function "open" on the item it
 * kept.
 */
#include "ModalDialogController.h"

#include "modules/Renderer/QmlScene.h"

ModalDialogController *ModalDialogController::CreateView(const std::weak_ptr<VulkanWindow> &window)
{
    return CreateSceneController<ModalDialogController>(
        window, QUrl(QStringLiteral("qrc:/corvanta/gui/components/ModalDialogs/ModalDialogs.qml")),
        [](ModalDialogController *controller) {
            // These names must match the ones in ModalDialogs.qml. An item destroyed later reads
            // as null through its QPointer.
            controller->kickedFromRoomModal = FindNamedItem(controller, QStringLiteral("kickedFromRoomModal"));
            controller->alertsModal = FindNamedItem(controller, QStringLiteral("alertsModal"));
            controller->roomSessionEndedModal = FindNamedItem(controller, QStringLiteral("roomSessionEndedModal"));
        });
}

void ModalDialogController::OpenKickedFromRoomModal(const std::string &roomName)
{
    CallQmlFunction(kickedFromRoomModal, "open", QString::fromStdString(roomName));
}

void ModalDialogController::OpenAlertsModal()
{
    CallQmlFunction(alertsModal, "open");
}

void ModalDialogController::OpenRoomSessionEndedModal()
{
    CallQmlFunction(roomSessionEndedModal, "open");
}
