import QtQuick
import QtQuick.Layouts
import gui

// Under the user's name: the device settings (not in a stream-only room) and who the user is.
CVDropdownPopup {
    id: root

    property var controller
    property bool isDeviceSettingsVisible: true

    rightMargin: 5
    y: parent ? parent.height + 9 : 0

    popupContent: CVDropdownBase {
        size: CVDropdownBase.Size.Medium
        theme: CVDropdownBase.Theme.Dark

        dropdownItem: ColumnLayout {
            id: column

            readonly property int textWidth: column.width - root.leftMargin - root.rightMargin

            spacing: 0

            CVDropdownItem {
                objectName: "deviceSettingsItem"
                visible: root.isDeviceSettingsVisible
                enabled: !(root.controller?.isDeviceSettingsOpened === true)
                style: CVDropdownItem.Style.Icon
                buttonIcon: IconSources.filled.device
                buttonText: "Device settings"
                onClicked: root.controller.showDeviceSettingsModal()
            }

            CVDropdownItem {
                objectName: "deviceSettingsDivider"
                visible: root.isDeviceSettingsVisible
                type: CVDropdownItem.Type.Divider
            }

            CVInactiveText {
                objectName: "userEmailText"
                visible: footerText !== ""
                type: CVInactiveText.Type.ValueText
                headerText: "Email"
                footerText: root.controller ? root.controller.userEmail : ""
                maxLength: column.textWidth
            }

            CVInactiveText {
                objectName: "userDeviceIdText"
                type: CVInactiveText.Type.ValueText
                headerText: "Device ID"
                footerText: root.controller ? root.controller.userDeviceId : ""
                maxLength: column.textWidth
            }

            CVInactiveText {
                objectName: "userAuthTypeText"
                visible: footerText !== ""
                type: CVInactiveText.Type.ValueText
                headerText: "Authentication"
                footerText: root.controller ? root.controller.userAuthType : ""
                maxLength: column.textWidth
            }
        }
    }
}
