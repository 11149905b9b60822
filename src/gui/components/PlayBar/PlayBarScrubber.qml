import QtQuick
import gui

// The classic seek bar: the played part filled, a handle at the position, and while hovered the time
// under the pointer with the picture at that time above it.
Item {
    id: root

    property var controller
    // The progress under the pointer: its time shows whether or not a preview picture exists.
    property real hoverProgress: 0

    implicitHeight: 12

    Rectangle {
        id: track
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        height: 4
        radius: 2
        color: Colors.background_light_20

        Rectangle {
            width: Math.max(0, Math.min(1, root.controller.videoProgress)) * track.width
            height: parent.height
            radius: 2
            color: Colors.text_1
        }
    }

    Rectangle {
        objectName: "scrubberHandle"
        width: 10
        height: 10
        radius: 5
        color: Colors.text_1
        anchors.verticalCenter: parent.verticalCenter
        x: Math.max(0, Math.min(1, root.controller.videoProgress)) * root.width - width / 2
    }

    Column {
        id: hoverBox
        visible: mouseArea.containsMouse
        spacing: 4
        anchors.bottom: parent.top
        anchors.bottomMargin: 8
        x: Math.max(-width / 2, Math.min(root.width - width / 2, mouseArea.mouseX - width / 2))

        Rectangle {
            width: 160
            height: 90
            // Pictures are drawn beneath the scene: the box stays clear where the picture shows.
            color: root.controller.previewLoading ? Colors.background_theme_dark : "transparent"
            visible: root.controller.hasPreview

            VideoFrame {
                objectName: "videoFramePreviewController"
                // Above the active speaker's video, below a tile being dragged.
                sourceZOrder: 1
                anchors.fill: parent
                visible: !root.controller.previewLoading
            }
        }

        CVLabel {
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.controller.getTimeForProgress(root.hoverProgress)
            color: Colors.text_1
            font: Fonts.overline_medium
        }
    }

    MouseArea {
        id: mouseArea
        anchors.fill: parent
        anchors.topMargin: -4
        anchors.bottomMargin: -4
        enabled: root.controller.playbackControlsVisible
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor

        function progressAt(x) {
            return Math.max(0, Math.min(1, x / root.width));
        }

        onPositionChanged: mouse => {
            root.hoverProgress = progressAt(mouse.x);
            root.controller.previewProgress = root.hoverProgress;
            if (pressed && root.controller.canControlPlayback)
                root.controller.activeStreamSeek(progressAt(mouse.x));
        }
        onPressed: mouse => {
            if (root.controller.canControlPlayback)
                root.controller.activeStreamSeek(progressAt(mouse.x));
        }
    }
}
