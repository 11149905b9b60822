import QtQuick
import gui

// The main viewer: in the active-speaker layouts the big area shows the primary stream above a row of
// tiles; in the grid layout the tiles share the whole viewer.
MainViewerLayoutController {
    id: root

    objectName: "mainViewerLayoutController"

    ActiveSpeakerWrapperController {
        id: activeSpeakerWrapper

        objectName: "activeSpeakerWrapper"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: thumbnails.top
        anchors.bottomMargin: thumbnails.height > 0 ? 8 : 0
        visible: root.isActiveSpeakerLayout

        VideoFrameRenderer {}

        DrawingsCanvas {
            id: activeSpeakerDrawingsCanvas

            objectName: "activeSpeakerDrawingsCanvas"
            anchors.fill: parent
            actionsEnabled: true
        }

        // While the drawing tools are open, the pointer draws on the shown stream.
        MouseArea {
            id: drawingInput

            anchors.fill: parent
            enabled: root.isDrawMode
            hoverEnabled: true
            acceptedButtons: Qt.LeftButton | Qt.RightButton
            onPressed: mouse => activeSpeakerDrawingsCanvas.mousePressed(mouse.x, mouse.y, mouse.button)
            onReleased: mouse => activeSpeakerDrawingsCanvas.mouseReleased(mouse.x, mouse.y, mouse.button)
            onPositionChanged: mouse => activeSpeakerDrawingsCanvas.mouseMove(mouse.x, mouse.y, mouse.buttons)
        }

        DrawingsCanvasActions {
            anchors.top: parent.top
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.topMargin: 12
            controller: activeSpeakerDrawingsCanvas
            streamContainer: activeSpeakerWrapper
            overlayVisible: drawingInput.containsMouse
        }

        WatermarkOverlayController {
            objectName: "watermarkOverlayController"
            anchors.fill: parent
        }

        CVLabel {
            anchors.left: parent.left
            anchors.top: parent.top
            anchors.margins: 12
            text: activeSpeakerWrapper.streamController ? activeSpeakerWrapper.streamController.streamName : ""
            color: Colors.text_1
        }

        PlayBar {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: 48
        }
    }

    Thumbnails {
        id: thumbnails

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: root.isActiveSpeakerLayout ? (isThumbnailsHidden || !canReceiveFrames ? 0 : 120) : parent.height
        backgroundColor: "transparent"
    }
}
