import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import gui

// A one-line tooltip inside the scene, centred below the item it explains (tool-bar users put it above).
// It closes itself once neither it nor the item bound to `parentHovered` is hovered.
CVDropdownPopup {
    id: tooltip

    property string text: ""

    // Halves round towards positive infinity: a tooltip 111 wide over a parent 100 wide sits at -5.
    x: parent ? Math.floor((parent.width - width) / 2 + 0.5) : 0
    y: parent ? parent.height : 0
    closesOthers: false

    popupContent: CVDropdownBase {
        size: CVDropdownBase.Size.Small
        theme: CVDropdownBase.Theme.Light

        contentItem: ColumnLayout {
            CVDropdownItem {
                type: CVDropdownItem.Type.MenuItem
                style: CVDropdownItem.Style.None
                size: CVDropdownItem.Size.Small
                isActiveItem: false
                buttonText: tooltip.text
                customAlignment: Qt.AlignCenter
                Layout.alignment: Qt.AlignCenter
                textColor: Colors.text_1
            }
        }
    }
}
