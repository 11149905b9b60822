import QtQuick
import gui

// The classic play bar's remote control of a shared application: the pointer button with its menu
// (which opens on hover) and confirmation, and the initials of whoever controls the application.
Row {
    id: root

    required property var bar
    required property var input

    // Taking control asks first: the user's own pointer is about to drive someone else's application.
    function toggleControl() {
        menu.close();
        if (!root.input.hasControl)
            confirmation.open();
        else
            root.input.hasControl = false;
    }

    spacing: 15

    Loader {
        id: buttonLoader
        anchors.verticalCenter: parent.verticalCenter
        active: root.bar.visible
        sourceComponent: CVButton {
            objectName: "remoteControlButton"
            visible: root.input.canControl || root.input.hasRemoteControllers
            enabled: root.input.mayControl
            iconWidth: 10
            iconHeight: 16
            noPadding: true
            iconSource: root.input.hasControl ? IconSources.filled.mouse_pointer : IconSources.outline.mouse_pointer
            onClicked: root.toggleControl()

            MouseArea {
                anchors.fill: parent
                hoverEnabled: true
                acceptedButtons: Qt.NoButton
                onContainsMouseChanged: {
                    if (containsMouse)
                        menu.open();
                    menu.parentHovered = containsMouse;
                }
            }
        }
    }

    ListView {
        objectName: "remoteControllers"
        anchors.verticalCenter: parent.verticalCenter
        visible: count > 0
        orientation: ListView.Horizontal
        interactive: false
        spacing: 6
        height: 16
        width: contentWidth
        model: root.bar.streamController ? root.bar.streamController.remoteControllers : []
        delegate: Rectangle {
            required property string modelData
            width: 16
            height: 16
            radius: 8
            color: Colors.background_dark_60
            border.width: 1
            border.color: Colors.text_6

            CVLabel {
                anchors.centerIn: parent
                text: parent.modelData.charAt(0)
                color: Colors.text_1
                font: Fonts.text_regular_3
            }
        }
    }

    CVDropdownPopup {
        id: menu
        objectName: "remoteControlMenu"
        parent: buttonLoader
        y: -height - 4
        x: root.bar.playBarPoppedOut ? Math.round((buttonLoader.width - width) / 4)
                                         : Math.round((buttonLoader.width - width) / 2)

        popupContent: CVDropdownBase {
            size: CVDropdownBase.Size.Medium
            theme: CVDropdownBase.Theme.Light

            dropdownItem: Column {
                CVDropdownItem {
                    objectName: "allowRemoteControlItem"
                    visible: root.input.canSetPermissions
                    style: CVDropdownItem.Style.Toggle
                    showActiveOnChecked: false
                    buttonText: "Allow remote control"
                    checked: root.input.allowNonOwnerControl
                    onClicked: root.input.allowNonOwnerControl = !root.input.allowNonOwnerControl
                }
                CVDropdownItem {
                    objectName: "takeBackControlItem"
                    visible: root.input.hasRemoteControllers
                    showActiveOnChecked: false
                    buttonText: "Take back control"
                    textColor: Colors.system_warning_5
                    onClicked: {
                        menu.close();
                        root.input.revokeControl();
                    }
                }
                Rectangle {
                    visible: root.input.canSetPermissions
                    width: parent.width
                    height: 1
                    color: Colors.text_6
                }
                CVDropdownItem {
                    objectName: "requestControlItem"
                    visible: root.input.canRequestControl && !root.input.mayControl
                    showActiveOnChecked: false
                    buttonText: "Request control"
                    onClicked: {
                        menu.close();
                        root.input.requestControl();
                    }
                }
                CVDropdownItem {
                    objectName: "startRemoteControlItem"
                    visible: root.input.canControl
                    enabled: root.input.mayControl
                    showActiveOnChecked: false
                    checked: root.input.hasControl
                    buttonText: root.input.hasControl ? "Stop remote control" : "Start remote control"
                    textColor: root.input.hasControl ? Colors.system_warning_5 : Colors.text_1
                    onClicked: root.toggleControl()
                }
            }
        }
    }

    CVModal {
        id: confirmation
        objectName: "remoteControlConfirmation"
        parent: root.bar.parentWindow
        modalContainer: root.bar.parentWindow
        modalSize: CVModal.ModalSize.Small
        // The header shows its title as plain text, already in its bold face.
        title: "Remote control"
        description: "You will immediately gain control of this<br>stream. To exit remote control, return to<br>the arrow icon and click <b>Stop</b>.<br><br>If you select the draw tool, your remote<br>control will end."
        confirmButtonText: "OK"
        showCancelButton: true
        onConfirm: {
            confirmation.close();
            root.input.hasControl = !root.input.hasControl;
        }
        onCancel: confirmation.close()
    }
}
