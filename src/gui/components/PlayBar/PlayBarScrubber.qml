import QtQuick
import QtQuick.Controls
import gui

// The classic seek bar: a thin track filled up to the position with a round handle. A press seeks
// at once and a drag follows the pointer; hovering shows the time and picture under the pointer.
Control {
    id: wrapper

    property var controller

    height: 6
    hoverEnabled: true

    // A drawing only: the hover area above it does the seeking.
    Slider {
        id: control
        from: 0
        to: 1
        touchDragThreshold: 30

        background: Rectangle {
            id: track
            implicitWidth: wrapper.width
            implicitHeight: 2
            x: control.leftPadding
            y: 0
            width: control.availableWidth
            height: implicitHeight
            radius: 2
            color: Colors.background_light_20

            Rectangle {
                objectName: "scrubberFill"
                width: wrapper.controller.videoProgress * track.width
                height: track.height
                radius: 2
                color: Colors.text_1
            }
        }

        handle: Rectangle {
            id: sliderHandle
            objectName: "scrubberHandle"
            implicitWidth: 6
            implicitHeight: 6
            radius: 13
            x: control.leftPadding + wrapper.controller.videoProgress * (control.availableWidth - width)
            y: 1 - height / 2
            color: control.pressed ? "#f0f0f0" : "#f6f6f6"
            border.color: "#bdbebf"
        }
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
        cursorShape: wrapper.controller.canControlPlayback ? Qt.PointingHandCursor : Qt.ArrowCursor

        function progressAt(x) {
            return Math.max(0, Math.min(1, x / wrapper.width));
        }

        // Entering is a move too: the time shown is the one under the pointer from the start.
        onEntered: wrapper.controller.previewProgress = progressAt(mouseX)
        onPressed: mouse => {
            if (wrapper.controller.canControlPlayback)
                wrapper.controller.activeStreamSeek(mouse.x / wrapper.width);
        }
        onPositionChanged: mouse => {
            const progress = progressAt(mouse.x);
            wrapper.controller.previewProgress = progress;
            if (pressed && wrapper.controller.canControlPlayback)
                wrapper.controller.activeStreamSeek(progress);
        }
    }
}
