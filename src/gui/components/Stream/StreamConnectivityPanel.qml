import QtQuick
import gui

// Holds a participant stream's connectivity controller under the title bar's name chip, so that the
// figures outlive the pop-up; shows them in a pop-up, or in a window of its own while the tile is
// detached.
Item {
    id: root

    property var streamController: null
    property var participantChip: null
    readonly property bool detached: streamController !== null && streamController !== undefined
                                     && streamController.isDetached
    // The pop-up or the window that shows the figures, read as a var.
    readonly property var shown: loader.loadedItem
    readonly property bool hovered: !detached && shown !== null && shown.hovered === true

    function initialize() {
        if (streamController && streamController.initializeConnectivityPanel)
            streamController.initializeConnectivityPanel(streamConnectivityController);
    }

    function repositionDetachedPanel() {
        if (detached && shown)
            shown.updatePosition();
    }

    ConnectivityPanelController {
        id: streamConnectivityController

        objectName: "streamConnectivityController"
    }

    CVLoader {
        id: loader

        visible: root.visible
        contentComponent: root.detached ? windowForm : popupForm
    }

    Component {
        id: popupForm

        CVDropdownPopup {
            visible: loader.visible
            y: root.participantChip ? root.participantChip.height : 0
            implicitHeight: panel.implicitHeight + 40
            implicitWidth: panel.implicitWidth + 40
            persistPopup: root.participantChip ? root.participantChip.panelPinned : false
            parentHovered: root.participantChip ? root.participantChip.hovered : false
            contentHoveringDisabled: true
            // A newer pop-up closed it: it is no longer pinned either.
            onClosed: {
                if (root.participantChip && !root.participantChip.hovered)
                    root.participantChip.panelPinned = false;
            }
            popupContent: CVDropdownBase {
                size: CVDropdownBase.Size.Medium
                theme: CVDropdownBase.Theme.Light
                dropdownItem: ConnectivityPanel {
                    id: panel

                    connectivityPanelController: streamConnectivityController
                }
            }
        }
    }

    Component {
        id: windowForm

        CVTooltipWindow {
            visible: loader.visible
            anchorItem: root.participantChip
            anchorOffset: Qt.point(0, root.participantChip ? root.participantChip.height : 0)
            autoHide: false

            ConnectivityPanel {
                connectivityPanelController: streamConnectivityController
            }

            onVisibleChanged: {
                if (!visible && root.participantChip && !root.participantChip.hovered)
                    root.participantChip.panelPinned = false;
            }
        }
    }
}
