import QtQuick
import gui

// The docked home of the thumbnail strip in the main viewer. In the active-speaker layout it is a small
// rounded panel with a header of view actions, dragged by that header; in the grid layout it is the
// whole viewer without a header, and its strip is the main grid. All the state it shows is the strip's.
Item {
    id: root

    // The enclosing main viewer's layout flag: every layout choice of the panel follows it.
    property bool isActiveSpeakerLayout: true
    readonly property real horizontalMargins: thumbnailsContainer.anchors.leftMargin
                                              + thumbnailsContainer.anchors.rightMargin
    readonly property real verticalMargins: thumbnailsContainer.anchors.topMargin
                                            + thumbnailsContainer.anchors.bottomMargin
                                            + thumbnailsController.scrollbarBottomMargin
    readonly property bool hidden: thumbnailsController.isThumbnailsHidden
    readonly property bool canReceiveFrames: thumbnailsController.canReceiveFrames
    readonly property bool isDragging: windowDragArea.isDragging
    property bool isDrawMode: false
    property bool isRecordingMode: false

    function setHidden(isHidden) {
        thumbnailsController.isThumbnailsHidden = isHidden;
    }

    function setCanReceiveFrames(canReceiveFrames) {
        thumbnailsController.canReceiveFrames = canReceiveFrames;
    }

    function setThumbnailsLayout(thumbnailsLayout) {
        thumbnailsController.thumbnailsLayout = thumbnailsLayout;
    }

    objectName: "thumbnailsPanel"
    visible: !hidden
    implicitWidth: thumbnailsController.minContentSize.width + horizontalMargins
    implicitHeight: 160 + verticalMargins

    Drag.active: windowDragArea.isDragging
    Drag.source: windowDragArea
    Drag.hotSpot.x: width / 2
    Drag.hotSpot.y: height / 2
    Drag.keys: ["thumbnails_drag"]

    Rectangle {
        id: topPanel

        objectName: "thumbnailsPanelHeader"
        anchors.fill: parent
        radius: 6
        color: Colors.background_theme_light

        states: [
            State {
                name: "shown"
                when: root.isActiveSpeakerLayout
                PropertyChanges { topPanel.visible: true; topPanel.opacity: 1 }
            },
            State {
                name: "gone"
                when: !root.isActiveSpeakerLayout
                PropertyChanges { topPanel.visible: false; topPanel.opacity: 0 }
            }
        ]
        // Shown at once and faded in; hidden at once.
        transitions: Transition {
            to: "shown"
            SequentialAnimation {
                PropertyAction { property: "visible" }
                NumberAnimation {
                    property: "opacity"
                    from: 0
                    to: 1
                    duration: 700
                    easing.type: Easing.InOutCubic
                }
            }
        }

        // Beneath the header row, so the chip and the buttons keep their own presses.
        MouseArea {
            id: windowDragArea

            property bool isDragging: false

            objectName: "thumbnailsPanelDragArea"
            x: headerRow.x
            y: headerRow.y
            width: headerRow.width
            height: headerRow.height
            hoverEnabled: true
            acceptedButtons: Qt.LeftButton
            drag.target: root

            onPressed: isDragging = true
            // The drop is delivered while the drag is still active.
            onReleased: {
                root.Drag.drop();
                isDragging = false;
            }
            onCanceled: isDragging = false
        }

        ThumbnailsPanelActions {
            id: headerRow

            isAttached: true
        }
    }

    Item {
        id: thumbnailsContainer

        objectName: "thumbnailsContainer"
        anchors.fill: parent
        anchors.topMargin: root.isActiveSpeakerLayout ? 36 : 0
        anchors.leftMargin: root.isActiveSpeakerLayout ? 6 : 20
        anchors.rightMargin: root.isActiveSpeakerLayout ? 6 : 20
        anchors.bottomMargin: root.isActiveSpeakerLayout ? 6 : 0

        Thumbnails {
            id: thumbnailsController

            anchors.fill: parent
            spacing: root.isActiveSpeakerLayout ? 6 : 20
            isAttachedGridView: !root.isActiveSpeakerLayout
            backgroundColor: topPanel.visible ? topPanel.color : "black"
            scrollbarMargin: true
            isDrawMode: root.isDrawMode
            isRecordingMode: root.isRecordingMode
        }
    }
}
