import QtQuick
import gui

// The compact volume slider: a ten-section scale with one level bar per audio channel, a handle
// centred on the volume and the volume in decibels, which resets it when clicked.
Item {
    id: wrapper

    property var controller

    readonly property real scaleWidth: width - 75
    readonly property real sectionSize: scaleWidth / 10
    readonly property int contentHeight: levelBars.contentHeight

    signal sliderMoved(real volume)

    function setVolume(position) {
        wrapper.controller.activeStreamSetVolume(position);
        wrapper.sliderMoved(position);
    }

    height: 30

    Rectangle {
        width: parent.width
        height: wrapper.contentHeight + 6
        anchors.verticalCenter: parent.verticalCenter
        color: Qt.rgba(0, 0, 0, 0.6)
        border.color: Qt.rgba(0.4, 0.4, 0.4, 0.6)
        radius: 3
    }

    Item {
        id: barsWrapper
        x: 4
        width: wrapper.scaleWidth
        height: wrapper.contentHeight
        anchors.verticalCenter: parent.verticalCenter

        Repeater {
            model: 11
            Rectangle {
                required property int index
                x: wrapper.sectionSize * index - 1
                width: 2
                height: barsWrapper.height
                radius: 2
                color: "white"
                opacity: 0.24
            }
        }

        PlayBarLevelBars {
            id: levelBars
            anchors.verticalCenter: parent.verticalCenter
            controller: wrapper.controller
            levelWidth: wrapper.scaleWidth
            sectionSize: wrapper.sectionSize
            lowColor: "#06FF00"
            middleColor: "#FFB74D"
            highColor: "#FF003D"
        }
    }

    CVLabel {
        id: volumeLabel
        objectName: "volumeLabel"
        x: barsWrapper.x + barsWrapper.width
        width: wrapper.width - x
        anchors.verticalCenter: parent.verticalCenter
        text: wrapper.controller.currentVolumeDB
        font.pixelSize: 12
        monospace: true

        MouseArea {
            id: dbLabelMouseArea
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: wrapper.setVolume(wrapper.controller.defaultVolumePosition)

            PlayBarToolTip {
                visible: dbLabelMouseArea.containsMouse
                text: "Reset"
            }
        }
    }

    MouseArea {
        objectName: "scaleMouseArea"
        x: barsWrapper.x
        y: barsWrapper.y
        width: barsWrapper.width
        height: barsWrapper.height
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor

        function positionAt(x) {
            return Math.max(0, Math.min(1, x / wrapper.scaleWidth));
        }

        onClicked: mouse => wrapper.setVolume(positionAt(mouse.x))
        onPositionChanged: mouse => {
            if (pressed)
                wrapper.setVolume(positionAt(mouse.x));
        }
    }

    Rectangle {
        objectName: "sliderHandle"
        x: 2 + wrapper.scaleWidth * wrapper.controller.currentVolume
        width: 4
        height: barsWrapper.height
        radius: 2
        color: "white"
        anchors.verticalCenter: parent.verticalCenter
    }
}
