import QtQuick
import gui
import "../ModalDialogs/Markup.js" as Markup

// The questions asked before a room link is followed.
LinkHandlerViewController {
    id: controller

    anchors.fill: parent

    Item {
        objectName: "roomJoinConfirmationModal"

        function open() {
            roomJoinModal.open();
        }
        function close() {
            roomJoinModal.close();
        }

        CVModal {
            id: roomJoinModal

            modalContainer: controller
            modalSize: CVModal.ModalSize.Narrow
            closeOnPressOutside: true
            showCancelButton: true
            description: "Join the new room?\nYou'll be leaving the current room."
            confirmButtonText: "OK"
            onConfirm: controller.roomJoinConfirm()
            onCancel: controller.roomJoinCancel()
        }

        // Escape goes as a press outside does: the dialog closes and answers neither way.
        Shortcut {
            sequence: StandardKey.Cancel
            enabled: roomJoinModal.opened
            onActivated: roomJoinModal.close()
        }
    }

    Item {
        objectName: "envChangeConfirmationModal"

        function open() {
            envChangeModal.open();
        }
        function close() {
            envChangeModal.close();
        }

        CVModal {
            id: envChangeModal

            modalContainer: controller
            modalSize: CVModal.ModalSize.Small
            closeOnPressOutside: true
            showCancelButton: true
            description: "You're accessing a room in a different domain. Do you want to make this domain\nyour new default? Your dashboard will only show rooms on your default domain."
            confirmButtonText: "Yes"
            cancelButtonText: "No, just go to the room"
            onConfirm: controller.envChangeConfirm()
            onCancel: controller.envChangeCancel()
        }

        // Escape goes as a press outside does: the dialog closes and answers neither way.
        Shortcut {
            sequence: StandardKey.Cancel
            enabled: envChangeModal.opened
            onActivated: envChangeModal.close()
        }
    }

    Item {
        objectName: "envSaveConfirmationModal"

        function open(hostname) {
            envSaveModal.hostname = hostname;
            envSaveModal.open();
        }
        function close() {
            envSaveModal.close();
        }

        CVModal {
            id: envSaveModal

            property string hostname: ""

            modalContainer: controller
            modalSize: CVModal.ModalSize.Regular
            closeOnPressOutside: true
            showCancelButton: true
            // Qt 6.4's qmllint loses the type of a script imported from another folder halfway through the
            // expression.
            // qmllint disable type
            description: Markup.richText("Click confirm to update your desktop app configuration to point to the "
                                         + Markup.escaped(hostname) + " domain for your dashboard.")
            // qmllint enable type
            // The primary button keeps the domain for this visit only; the secondary one makes it the default.
            confirmButtonText: "No, just go to the room"
            cancelButtonText: "Confirm and go to the room"
            onConfirm: controller.envSaveTemporary(true)
            onCancel: controller.envSaveTemporary(false)
        }

        // Escape goes as a press outside does: the dialog closes and answers neither way.
        Shortcut {
            sequence: StandardKey.Cancel
            enabled: envSaveModal.opened
            onActivated: envSaveModal.close()
        }
    }
}
