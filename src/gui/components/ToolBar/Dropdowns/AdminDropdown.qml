import QtQuick
import QtQuick.Layouts
import gui

// The admin actions of the tool bar, each shown only while the room gives the user its right.
CVDropdownPopup {
    id: root

    property var controller: null
    readonly property var access: controller ? controller.roomAccess : null
    // The do-not-disturb information is shown once per bar, on the first switch-on.
    property bool showInfoPopup: true

    signal dndConfirmation()
    signal endSessionConfirmation()

    x: Math.round((parent.width - width) / 2) + 24
    y: -height - 4
    // Fixed: a width that followed the entries' texts makes the pop-up's polish loop when a text
    // changes while it is open.
    width: 220

    popupContent: CVDropdownBase {
        theme: CVDropdownBase.Theme.Light
        size: CVDropdownBase.Size.Medium

        dropdownItem: ColumnLayout {
            CVDropdownItem {
                objectName: "muteEveryoneItem"
                visible: root.access !== null && root.access.userCanMuteAll
                style: CVDropdownItem.Style.Icon
                buttonIcon: IconSources.filled.microphone_crossed
                buttonText: "Mute everyone"
                Layout.fillWidth: true
                onClicked: {
                    root.controller.muteAll();
                    root.close();
                }
            }

            CVDropdownItem {
                objectName: "doNotDisturbItem"
                visible: root.access !== null && root.access.userCanEnableDnD
                style: CVDropdownItem.Style.Toggle
                showActiveOnChecked: false
                checked: root.controller ? root.controller.isRoomLocked : false
                buttonText: "Do not disturb"
                Layout.fillWidth: true
                onClicked: {
                    if (root.showInfoPopup && !root.controller.isRoomLocked) {
                        root.dndConfirmation();
                        root.showInfoPopup = false;
                    }
                    root.controller.isRoomLocked = !root.controller.isRoomLocked;
                }
            }

            CVDropdownItem {
                objectName: "endSessionItem"
                visible: root.access !== null && root.access.userCanEndSession
                buttonText: "End session"
                Layout.fillWidth: true
                onClicked: root.endSessionConfirmation()
            }
        }
    }
}
