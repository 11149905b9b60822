import QtQuick
import QtQuick.Layouts
import gui

// The help button's menu, its right edge 16 pixels right of the button's. Choosing an entry leaves it
// open: it closes like every dropdown, once neither it nor the button is hovered.
CVDropdownPopup {
    id: root

    // Hosts may hand their controller in; the entries only report through the signals.
    property var controller

    signal showLiveChatModal()
    signal showHelpCenterModal()

    width: 180
    x: parent ? -root.width + parent.width + 16 : 0
    y: parent ? parent.height : 0

    popupContent: CVDropdownBase {
        size: CVDropdownBase.Size.Medium
        theme: CVDropdownBase.Theme.Light

        dropdownItem: ColumnLayout {
            spacing: 0

            CVDropdownItem {
                objectName: "liveChatItem"
                style: CVDropdownItem.Style.Icon
                buttonIcon: IconSources.filled.message_text
                buttonText: "Live Chat"
                onClicked: root.showLiveChatModal()
            }

            CVDropdownItem {
                objectName: "helpCenterItem"
                style: CVDropdownItem.Style.OpenWindow
                buttonText: "Go to Help Center"
                onClicked: root.showHelpCenterModal()
                onOpenWindow: root.showHelpCenterModal()
            }
        }
    }
}
