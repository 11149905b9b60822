import QtQuick
import QtQuick.Layouts
import gui

// The information panel under the title bar's name chip: what the stream delivers against what the
// display shows, coloured by whether the display reproduces it. A pop-up in the window, or a window of
// its own while the tile is detached.
Item {
    id: root

    property var streamController: null
    property var participantChip: null
    property bool showPanel: false
    property bool persistPopup: false
    readonly property alias controller: streamInfoPanelController

    function initialize() {
        if (streamController && streamController.initializeStreamInfoPanel)
            streamController.initializeStreamInfoPanel(streamInfoPanelController);
    }

    function reset(controller) {
        if (controller && controller.resetStreamInfoPanel)
            controller.resetStreamInfoPanel(streamInfoPanelController);
    }

    function repositionDetachedPanel() {
        if (streamController?.isDetached && loader.loadedItem)
            loader.loadedItem.updatePosition();
    }

    StreamInfoPanelController {
        id: streamInfoPanelController

        objectName: "streamInfoPanelController"
    }

    CVLoader {
        id: loader

        readonly property bool detached: root.streamController !== null && root.streamController !== undefined
                                         && root.streamController.isDetached

        visible: streamInfoPanelController.isDataAvailable && root.showPanel
        contentComponent: detached ? windowForm : popupForm
    }

    component InfoLabel: Text {
        font.family: Fonts.overline_medium.family
        font.pixelSize: Fonts.overline_medium.pixelSize
        font.weight: Fonts.overline_medium.weight
        font.capitalization: Font.AllUppercase
        color: Colors.text_7
    }

    component ValueText: Text {
        property var cell: null

        text: cell ? cell.value : qsTr("Unknown")
        font.family: Fonts.text_medium_3.family
        font.pixelSize: Fonts.text_medium_3.pixelSize
        font.weight: Fonts.text_medium_3.weight
        color: !cell ? Colors.text_1 : !cell.isAvailable ? Colors.system_error_2
                                     : cell.isOptimal ? Colors.system_success_5 : Colors.system_error_5
    }

    component ArrowText: ValueText {
        text: "\u25BA"
        font.pixelSize: 9
    }

    component InfoGrid: GridLayout {
        columns: 4
        rows: 6
        columnSpacing: 10

        Item { Layout.fillWidth: true; Layout.fillHeight: true }
        InfoLabel { text: qsTr("Stream") }
        Item { Layout.fillWidth: true; Layout.fillHeight: true }
        InfoLabel { text: qsTr("Display") }

        InfoLabel { text: qsTr("Resolution"); Layout.minimumWidth: 80 }
        ValueText { objectName: "sourceResolution"; cell: streamInfoPanelController.sourceResolution }
        ArrowText { cell: streamInfoPanelController.displayResolution }
        ValueText { objectName: "displayResolution"; cell: streamInfoPanelController.displayResolution }

        InfoLabel { text: qsTr("Frame Rate") }
        ValueText { cell: streamInfoPanelController.sourceFrameRate }
        ArrowText { cell: streamInfoPanelController.displayFrameRate }
        ValueText { cell: streamInfoPanelController.displayFrameRate }

        InfoLabel { text: qsTr("Color Space") }
        ValueText { cell: streamInfoPanelController.sourceColorSpace }
        ArrowText { cell: streamInfoPanelController.displayColorSpace }
        ValueText { cell: streamInfoPanelController.displayColorSpace }

        InfoLabel { text: qsTr("Transfer Ch.") }
        ValueText { cell: streamInfoPanelController.sourceTransferFunction }
        ArrowText { cell: streamInfoPanelController.displayTransferFunction }
        ValueText { cell: streamInfoPanelController.displayTransferFunction }

        InfoLabel { text: qsTr("Pixel Format") }
        ValueText { cell: streamInfoPanelController.sourcePixelFormat }
        ArrowText { cell: streamInfoPanelController.displayPixelFormat }
        ValueText { cell: streamInfoPanelController.displayPixelFormat }
    }

    Component {
        id: popupForm

        CVDropdownPopup {
            visible: loader.visible
            y: root.participantChip ? root.participantChip.height : 0
            persistPopup: root.persistPopup
            parentHovered: root.participantChip ? root.participantChip.hovered : false
            contentHoveringDisabled: true
            // A newer pop-up closed it: it is no longer pinned either.
            onClosed: {
                if (root.participantChip && !root.participantChip.hovered)
                    root.participantChip.panelPinned = false;
            }
            popupContent: CVDropdownBase {
                size: CVDropdownBase.Size.Small
                theme: CVDropdownBase.Theme.Dark
                verticalPadding: 12
                horizontalPadding: 12
                dropdownItem: InfoGrid {}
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

            InfoGrid {}

            onVisibleChanged: {
                if (!visible && root.participantChip && !root.participantChip.hovered)
                    root.participantChip.panelPinned = false;
            }
        }
    }
}
