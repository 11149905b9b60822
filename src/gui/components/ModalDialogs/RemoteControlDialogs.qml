import QtQuick
import gui
import "Markup.js" as Markup

// The remote-control dialogs: another participant's request to control this user's shared cursor,
// and the answers to this user's own request.
RemoteControlDialogController {
    id: controller

    anchors.fill: parent

    Item {
        objectName: "permissionRequestModal"

        function open(userName) {
            // A newer request replaces the one on screen: the buttons rest for a moment so that a
            // click aimed at the earlier requester cannot grant control to the newer one.
            if (permissionRequestModal.opened && permissionRequestModal.userName !== userName)
                answerHold.restart();
            permissionRequestModal.userName = userName;
            permissionRequestModal.open();
        }
        function close() {
            permissionRequestModal.close();
        }

        Timer {
            id: answerHold
            interval: 1000
        }

        CVModal {
            id: permissionRequestModal

            objectName: "permissionRequestDialog"
            property string userName: ""

            modalContainer: controller
            title: "Remote control request"
            description: Markup.richText(Markup.escaped(userName) + " has requested control of the cursor for this stream.")
            confirmButtonText: "ACCEPT"
            cancelButtonText: "DENY"
            showCancelButton: true
            confirmEnabled: !answerHold.running
            cancelEnabled: !answerHold.running
            onConfirm: {
                if (answerHold.running)
                    return;
                close();
                controller.acceptPermissionRequest();
            }
            onCancel: {
                if (answerHold.running)
                    return;
                close();
                controller.denyPermissionRequest();
            }
        }

        // Escape means "DENY", as the header's close button does.
        Shortcut {
            sequence: StandardKey.Cancel
            enabled: permissionRequestModal.opened
            onActivated: permissionRequestModal.cancel()
        }
    }

    Item {
        objectName: "permissionGrantModal"

        function open() {
            permissionGrantModal.open();
        }
        function close() {
            permissionGrantModal.close();
        }

        CVModal {
            id: permissionGrantModal

            modalContainer: controller
            title: "Remote control request"
            description: "Your request to control the cursor for this stream has been granted."
            confirmButtonText: "OK"
            showCancelButton: false
            onConfirm: close()
            onCancel: close()
        }

        Shortcut {
            sequence: StandardKey.Cancel
            enabled: permissionGrantModal.opened
            onActivated: permissionGrantModal.close()
        }
    }

    Item {
        objectName: "permissionRevokeModal"

        function open() {
            permissionRevokeModal.open();
        }
        function close() {
            permissionRevokeModal.close();
        }

        CVModal {
            id: permissionRevokeModal

            modalContainer: controller
            title: "Remote control ended"
            description: "The stream owner has taken back control."
            confirmButtonText: "OK"
            showCancelButton: false
            onConfirm: close()
            onCancel: close()
        }

        Shortcut {
            sequence: StandardKey.Cancel
            enabled: permissionRevokeModal.opened
            onActivated: permissionRevokeModal.close()
        }
    }
}
