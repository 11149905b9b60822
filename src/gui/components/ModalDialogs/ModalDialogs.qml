import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import gui
import "Markup.js" as Markup

// The main window's notices that belong to no view: removed from the room, session ended, alerts.
ModalDialogController {
    id: controller

    anchors.fill: parent

    Item {
        objectName: "kickedFromRoomModal"

        function open(roomName) {
            kickedFromRoomModal.roomName = roomName;
            kickedFromRoomModal.open();
        }
        function close() {
            kickedFromRoomModal.close();
        }

        CVModal {
            id: kickedFromRoomModal

            property string roomName: ""

            modalContainer: controller
            modalSize: CVModal.ModalSize.Small
            description: Markup.richText("You've been removed from the room `" + Markup.escaped(roomName)
                                         + "` by a room admin.<br>Please contact the room owner before re-entering the room.")
            confirmButtonText: "OK"
            showCancelButton: false
            onConfirm: close()
        }

        Shortcut {
            sequence: StandardKey.Cancel
            enabled: kickedFromRoomModal.opened
            onActivated: kickedFromRoomModal.close()
        }
    }

    Item {
        objectName: "roomSessionEndedModal"

        function open() {
            roomSessionEndedModal.open();
        }
        function close() {
            roomSessionEndedModal.close();
        }

        CVModal {
            id: roomSessionEndedModal

            modalContainer: controller
            modalSize: CVModal.ModalSize.Narrow
            title: "Session ended"
            description: "The room admin has ended this session."
            confirmButtonText: "OK"
            showCancelButton: false
            onConfirm: close()
            // The header's close button means the same as "OK" for a notice.
            onCancel: close()
        }

        Shortcut {
            sequence: StandardKey.Cancel
            enabled: roomSessionEndedModal.opened
            onActivated: roomSessionEndedModal.close()
        }
    }

    Item {
        objectName: "alertsModal"

        function open() {
            alertsModal.open();
        }
        function close() {
            alertsModal.close();
        }

        CVDropdownPopup {
            id: alertsModal

            parent: controller
            width: controller.width / 2
            height: controller.height / 2
            anchors.centerIn: controller
            persistPopup: true
            closeOnPressOutside: false
            modal: true
            focus: true

            popupContent: CVDropdownBase {
                // Above the card's background and beneath its content: the empty parts drag the card.
                CVDragHandler {
                    z: -0.5
                }

                dropdownItem: ColumnLayout {
                    spacing: 0

                    RowLayout {
                        Layout.fillWidth: true
                        Layout.leftMargin: 10
                        Layout.rightMargin: 10
                        Layout.preferredHeight: 36

                        Text {
                            Layout.leftMargin: 10
                            Layout.rightMargin: 10
                            text: "Alerts"
                            color: Colors.text_1
                            font: Fonts.text_medium_1
                        }
                        Item {
                            Layout.fillWidth: true
                        }
                        CVButton {
                            objectName: "alertsCloseButton"
                            iconSource: IconSources.filled.close_window
                            iconWidth: 16
                            iconHeight: 16
                            onClicked: alertsModal.close()
                        }
                    }

                    // The alert list belongs to the alerts component; it is made with these dialogs so
                    // that it follows the service from the start.
                    Loader {
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        Layout.margins: 10
                        source: "../Alerts/AlertsModal.qml"
                    }
                }
            }
        }
    }
}
