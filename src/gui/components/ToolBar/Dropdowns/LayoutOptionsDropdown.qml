import QtQuick
import QtQuick.Layouts
import gui

// The main viewer's layout, full screen and the way to the layout options panel.
CVDropdownPopup {
    id: root

    // The main viewer's layouts (MainViewerLayout).
    readonly property int activeSpeaker: 0
    readonly property int grid: 1
    readonly property int autoAdjusted: 2
    property var controller: null
    readonly property int layout: controller ? controller.selectedLayout : autoAdjusted

    signal viewLayoutOptions()

    x: Math.round((parent.width - width) / 2)
    y: -height
    // Fixed: a width that followed the entries' texts makes the pop-up's polish loop when a text
    // changes while it is open.
    width: 220

    popupContent: CVDropdownBase {
        theme: CVDropdownBase.Theme.Light
        size: CVDropdownBase.Size.Medium

        dropdownItem: ColumnLayout {
            CVDropdownItem {
                objectName: "autoAdjustItem"
                style: CVDropdownItem.Style.Toggle
                showActiveOnChecked: false
                checked: root.layout === root.autoAdjusted
                buttonText: "Auto-adjust layout"
                Layout.fillWidth: true
                onClicked: root.controller.selectedLayout = root.layout === root.autoAdjusted ? root.activeSpeaker
                                                                                           : root.autoAdjusted
            }

            CVDropdownItem {
                objectName: "fullScreenItem"
                showActiveOnChecked: false
                checked: root.controller ? root.controller.isFullScreen : false
                buttonText: root.controller && root.controller.isFullScreen ? "Exit full screen" : "Enter full screen"
                Layout.fillWidth: true
                onClicked: {
                    root.close();
                    root.controller.isFullScreen = !root.controller.isFullScreen;
                }
            }

            CVDropdownItem {
                objectName: "activeSpeakerItem"
                enabled: root.layout !== root.activeSpeaker
                buttonText: "Active speaker view"
                Layout.fillWidth: true
                onClicked: {
                    root.close();
                    root.controller.selectedLayout = root.activeSpeaker;
                }
            }

            CVDropdownItem {
                objectName: "gridItem"
                enabled: root.layout !== root.grid
                buttonText: "Grid view"
                Layout.fillWidth: true
                onClicked: {
                    root.close();
                    root.controller.selectedLayout = root.grid;
                }
            }

            Rectangle {
                color: Colors.text_6
                Layout.fillWidth: true
                Layout.preferredHeight: 1
            }

            CVDropdownItem {
                objectName: "viewLayoutOptionsItem"
                type: CVDropdownItem.Type.PrimaryAction
                style: CVDropdownItem.Style.Icon
                buttonIcon: IconSources.filled.grid_01
                buttonText: "View layout options"
                Layout.fillWidth: true
                onClicked: {
                    root.close();
                    root.viewLayoutOptions();
                }
            }
        }
    }
}
