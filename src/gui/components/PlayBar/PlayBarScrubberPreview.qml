import QtQuick
import gui

// What both seek bars show above themselves while the pointer is over them: the time under the
// pointer and, when the controller has one, the picture at that time. Kept 10 px inside the bar's ends.
Item {
    id: root

    property var controller
    required property MouseArea hoverArea

    function placeOver(itemWidth) {
        return Math.min(root.width - itemWidth - 10, Math.max(10, root.hoverArea.mouseX - itemWidth / 2));
    }

    component FadeIn: Transition {
        NumberAnimation { property: "opacity"; duration: 150; easing.type: Easing.InOutQuad }
    }

    CVLabel {
        id: hoverTimePopup
        objectName: "hoverTimePopup"
        visible: text !== "" && root.hoverArea.containsMouse
        opacity: 0
        text: root.controller.getTimeForProgress(root.controller.previewProgress)
        color: "white"
        font.pixelSize: 14
        monospace: true
        x: root.placeOver(width)
        y: -height - 5

        states: State {
            when: hoverTimePopup.visible
            PropertyChanges { target: hoverTimePopup; opacity: 1 }
        }
        transitions: FadeIn {}
    }

    VideoFrame {
        id: framePreview
        objectName: "videoFramePreviewController"
        // Above the active speaker's video, below a tile being dragged.
        sourceZOrder: 1
        visible: root.controller.hasPreview && root.hoverArea.containsMouse
        opacity: 0
        width: sourceWidth
        height: sourceHeight
        x: root.placeOver(width)
        y: hoverTimePopup.y - height - 5

        states: State {
            when: framePreview.visible
            PropertyChanges { target: framePreview; opacity: 1 }
        }
        transitions: FadeIn {}

        Rectangle {
            anchors.fill: parent
            anchors.margins: -2
            radius: 2
            border.width: 2
            border.color: Qt.rgba(1, 1, 1, 0.5)
            color: Qt.rgba(0, 0, 0, 0.5)
        }
        CVLabel {
            anchors.centerIn: parent
            text: "loading preview"
            font.pixelSize: 12
        }
        VideoFrameRenderer {
            visible: root.hoverArea.containsMouse && root.controller.hasPreview && !root.controller.previewLoading
        }
    }
}
