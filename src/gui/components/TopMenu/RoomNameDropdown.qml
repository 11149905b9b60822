import QtQuick
import QtQuick.Layouts
import gui

// Under the room's name: the room's settings, access and recordings, its type and its owner. An entry
// the user has no right to is shown inactive and does nothing.
CVDropdownPopup {
    id: root

    property var controller
    readonly property var roomAccess: root.controller ? root.controller.roomAccess : null

    y: parent ? parent.height + 9 : 0

    popupContent: CVDropdownBase {
        size: CVDropdownBase.Size.Medium
        theme: CVDropdownBase.Theme.Light

        dropdownItem: ColumnLayout {
            spacing: 0

            CVDropdownItem {
                objectName: "roomSettingsItem"
                style: CVDropdownItem.Style.Icon
                buttonIcon: IconSources.filled.settings
                buttonText: "Room settings"
                isActiveItem: root.roomAccess?.userCanUpdateRoom === true
                onClicked: {
                    if (root.roomAccess?.userCanUpdateRoom === true)
                        root.controller.showRoomSettings();
                }
            }

            CVDropdownItem {
                objectName: "roomAccessItem"
                style: CVDropdownItem.Style.Icon
                buttonIcon: IconSources.filled.lock
                buttonText: "Room access"
                isActiveItem: root.roomAccess?.userCanInvite === true
                onClicked: {
                    if (root.roomAccess?.userCanInvite === true)
                        root.controller.showRoomAccess();
                }
            }

            CVDropdownItem {
                objectName: "recordingsItem"
                style: CVDropdownItem.Style.Icon
                buttonIcon: IconSources.filled.recordings
                buttonText: "Recordings"
                onClicked: {
                    if (root.controller)
                        root.controller.showRecordings();
                }
            }

            CVDropdownItem {
                type: CVDropdownItem.Type.Divider
            }

            CVInactiveText {
                objectName: "roomTypeText"
                headerText: "Room Type"
                footerText: root.roomAccess?.isRoomPublic === true ? "Open"
                          : root.roomAccess?.isRoomMfaRequired === true ? "PrivateMFA" : "Private"
            }

            CVInactiveText {
                objectName: "roomOwnerText"
                Layout.bottomMargin: 3
                headerText: "Room Owner"
                footerText: root.controller ? root.controller.roomOwner : ""
            }
        }
    }
}
