import QtQuick
import QtQuick.Layouts
import gui

// The pop-up under the provider's logo with its one entry, signing the provider's account out.
CVDropdownPopup {
    id: logoutDropdown

    x: 8 - (parent ? parent.width : 0)
    y: (parent ? parent.height : 0) + 12

    popupContent: CVDropdownBase {
        id: logoutDropdownContent

        size: CVDropdownBase.Size.Small
        theme: CVDropdownBase.Theme.Dark

        dropdownItem: ColumnLayout {
            spacing: -5

            CVDropdownItem {
                id: logoutItem

                objectName: "logoutItem"
                type: CVDropdownItem.Type.MenuItem
                style: CVDropdownItem.Style.None
                size: CVDropdownItem.Size.Small
                isActiveItem: true
                buttonText: qsTr("Log out of ") + controller.email
                Layout.alignment: Qt.AlignHCenter
                onClicked: controller.appLogout()
            }
        }
    }
}
