import QtQuick
import QtQuick.Controls
import gui

// The compact seek bar: a 3-px strip filled up to the position. It seeks once, on a click, to where
// the button was released; hovering shows the time and picture under the pointer.
Control {
    id: wrapper

    property var controller

    height: 3
    hoverEnabled: true

    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(1, 1, 1, 0.25)
    }

    Rectangle {
        objectName: "scrubberFill"
        visible: wrapper.controller.playbackControlsVisible
        width: wrapper.controller.videoProgress * wrapper.width
        height: wrapper.height
        color: "white"
    }

    PlayBarScrubberPreview {
        width: wrapper.width
        controller: wrapper.controller
        hoverArea: mouseArea
    }

    MouseArea {
        id: mouseArea
        objectName: "scrubberMouseArea"
        visible: wrapper.controller.playbackControlsVisible
        x: 0
        y: -5
        width: wrapper.width
        height: wrapper.height + 10
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor

        function progressAt(x) {
            return Math.max(0, Math.min(1, x / wrapper.width));
        }

        // Entering is a move too: the time shown is the one under the pointer from the start.
        onEntered: wrapper.controller.previewProgress = progressAt(mouseX)
        onPositionChanged: mouse => wrapper.controller.previewProgress = progressAt(mouse.x)
        onClicked: mouse => {
            if (wrapper.controller.canControlPlayback)
                wrapper.controller.activeStreamSeek(progressAt(mouse.x));
        }
    }
}
