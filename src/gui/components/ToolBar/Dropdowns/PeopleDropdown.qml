import QtQuick
import QtQuick.Layouts
import gui

// Shows or hides the webcam thumbnails.
CVDropdownPopup {
    id: root

    property var controller: null

    x: Math.round((parent.width - width) / 2)
    y: -height
    // Fixed: a width that followed the entries' texts makes the pop-up's polish loop when a text
    // changes while it is open.
    width: 220

    popupContent: CVDropdownBase {
        theme: CVDropdownBase.Theme.Light
        size: CVDropdownBase.Size.Medium

        dropdownItem: ColumnLayout {
            spacing: 0

            CVDropdownItem {
                objectName: "webcamsItem"
                type: CVDropdownItem.Type.PrimaryAction
                style: CVDropdownItem.Style.Icon
                buttonIcon: IconSources.filled.users
                buttonText: root.controller && root.controller.isThumbnailsClosed ? "Show webcams" : "Hide webcams"
                Layout.fillWidth: true
                onClicked: {
                    root.close();
                    root.controller.hideThumbnails(!root.controller.isThumbnailsClosed);
                }
            }
        }
    }
}
