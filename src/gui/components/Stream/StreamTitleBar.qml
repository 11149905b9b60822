import QtQuick
import QtQuick.Layouts
import gui

// The row at the top of a shown stream: the name chip, which opens the stream's panel on hover or
// click, and the Stop chip where the user may stop the stream.
RowLayout {
    id: root

    enum PanelType { Participant, Content, DAM }

    property var streamController: null
    property bool showControls: true
    property bool showStreamControls: false
    property bool smallLayout: false
    property bool hoverEnabled: false
    readonly property bool hovered: hoverHandler.hovered
    property bool isAttached: false
    property alias isThumbnail: nameChip.isThumbnail
    property alias participantChip: nameChip
    property alias panelVisible: nameChip.panelVisible
    readonly property bool hasController: streamController !== null && streamController !== undefined
    readonly property bool isParticipant: hasController
                                          && streamController.streamType === Stream.StreamType.Participant
    readonly property int panelType: hasController ? panelTypeForStreamType(streamController.streamType)
                                                   : StreamTitleBar.PanelType.Content
    property var previousController: null
    // The loaded panel, read as a var: each panel kind has its own functions.
    readonly property var panel: panelLoader.item

    function panelTypeForStreamType(streamType) {
        if (streamType === Stream.StreamType.Participant)
            return StreamTitleBar.PanelType.Participant;
        if (streamType === Stream.StreamType.DAM)
            return StreamTitleBar.PanelType.DAM;
        return StreamTitleBar.PanelType.Content;
    }

    function initializePanel() {
        if (hasController && panel && panel.initialize)
            panel.initialize();
    }

    function resetPanel(controller) {
        if (!controller || !panel)
            return;
        if (panelTypeForStreamType(controller.streamType) === StreamTitleBar.PanelType.Content
                && panel.reset)
            panel.reset(controller);
        nameChip.panelPinned = false;
    }

    function repositionDetachedPanels() {
        if (hasController && streamController.isDetached && panel
                && panel.repositionDetachedPanel)
            panel.repositionDetachedPanel();
    }

    spacing: 0

    onStreamControllerChanged: {
        resetPanel(previousController);
        previousController = streamController;
    }

    CVChip {
        id: nameChip

        property bool isThumbnail: false
        property bool panelPinned: false
        readonly property bool panelContentHovered: root.panelType === StreamTitleBar.PanelType.Participant
                                                    && root.panel !== null && root.panel.hovered === true
        readonly property bool panelVisible: hovered || panelPinned || panelContentHovered

        objectName: "nameChip"
        visible: root.hasController
        chipText: root.hasController ? root.streamController.name : ""
        chipType: root.smallLayout ? CVChip.ChipType.SmallName : CVChip.ChipType.RegularName
        chipHoverBackgroundColor: Colors.background_dark_60
        showIcon: false
        maxLength: Math.trunc(root.width / 2)

        onHoveredChanged: {
            if (hovered && !panelPinned)
                root.initializePanel();
            else if (!hovered && !panelPinned && !panelContentHovered)
                root.resetPanel(root.streamController);
        }
        onPanelContentHoveredChanged: {
            if (!panelContentHovered && !hovered && !panelPinned)
                root.resetPanel(root.streamController);
        }
        onClicked: {
            if (panelPinned) {
                root.resetPanel(root.streamController);
            } else {
                panelPinned = true;
                root.initializePanel();
            }
        }
        onVisibleChanged: {
            if (!visible)
                root.resetPanel(root.streamController);
        }

        Loader {
            id: panelLoader

            sourceComponent: root.panelType === StreamTitleBar.PanelType.Participant ? connectivityPanel
                           : root.panelType === StreamTitleBar.PanelType.DAM ? libraryPanel
                                                                             : infoPanel
        }
    }

    CVChip {
        id: stopChip

        objectName: "stopChip"
        visible: root.hasController && root.streamController.canStopStream && !root.isParticipant
                 && root.showStreamControls && root.showControls
        chipText: qsTr("Stop")
        chipType: nameChip.chipType
        chipBackgroundColor: Colors.system_warning_4
        chipHoverBackgroundColor: Colors.system_warning_4
        chipFont: Fonts.overline_semibold
        chipIcon: IconSources.filled.stop_stream
        showIcon: true
        backgroundRadius: 3
        Layout.leftMargin: 12
        Layout.rightMargin: 10
        onClicked: root.streamController.stopStream()
    }

    Item {
        Layout.fillWidth: true
    }

    HoverHandler {
        id: hoverHandler

        enabled: root.hoverEnabled
    }

    Component {
        id: connectivityPanel

        StreamConnectivityPanel {
            streamController: root.streamController
            participantChip: nameChip
            visible: nameChip.panelVisible
        }
    }

    Component {
        id: infoPanel

        StreamInfoPanel {
            streamController: root.streamController
            participantChip: nameChip
            persistPopup: true
            showPanel: nameChip.panelVisible
        }
    }

    Component {
        id: libraryPanel

        DAMStreamMetadata {
            streamController: root.streamController
            streamItemId: root.hasController ? root.streamController.streamId : ""
            anchorItem: nameChip
            visible: nameChip.panelVisible
            persistPopup: true
        }
    }
}
