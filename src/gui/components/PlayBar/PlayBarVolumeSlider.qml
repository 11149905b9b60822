import QtQuick
import gui

// The classic volume slider: a scale of eleven sections with one level bar per audio channel, the
// default mark, a handle at the volume and the volume in decibels, which resets it when clicked.
Item {
    id: wrapper

    property var controller
    property var volumeControlVisible: false
    property var volumeControlEnabled: false
    property bool smallLayout: false

    readonly property int sectionSize: 11
    // The pointer ranges over all eleven sections; the handle travels over the ten ticked ones.
    readonly property int pointerRange: 11 * sectionSize
    readonly property int contentHeight: levelBars.contentHeight

    signal sliderMoved(real volume)

    function setVolume(position) {
        wrapper.controller.activeStreamSetVolume(position);
        wrapper.sliderMoved(position);
    }

    Rectangle {
        anchors.fill: parent
        visible: !wrapper.smallLayout
        color: Colors.background_dark_40
        border.color: Colors.background_light_20
        radius: 2
    }

    Item {
        id: barsWrapper
        x: 9
        width: wrapper.pointerRange
        height: wrapper.contentHeight
        anchors.verticalCenter: parent.verticalCenter

        Repeater {
            model: 11
            Rectangle {
                required property int index
                x: wrapper.sectionSize * index
                width: 1
                // Not the parent: a tile torn down with its window unparents the marks first.
                height: wrapper.contentHeight
                radius: 2
                color: Colors.background_light_20
            }
        }

        PlayBarLevelBars {
            id: levelBars
            anchors.verticalCenter: parent.verticalCenter
            controller: wrapper.controller
            levelWidth: wrapper.pointerRange
            sectionSize: wrapper.sectionSize
            lowColor: Colors.system_success_5
            middleColor: Colors.system_error_6
            highColor: Colors.system_warning_4
        }

        Rectangle {
            objectName: "defaultMarker"
            x: 8 * wrapper.sectionSize
            width: 2
            height: barsWrapper.height
            radius: 2
            color: Colors.text_8
        }
    }

    Text {
        id: volumeLabel
        objectName: "volumeLabel"
        visible: wrapper.volumeControlVisible && !wrapper.smallLayout
        anchors.right: parent.right
        anchors.rightMargin: 9
        anchors.verticalCenter: parent.verticalCenter
        text: wrapper.controller.currentVolumeDB
        font: Fonts.overline_medium
        color: Colors.text_8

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
        visible: wrapper.volumeControlVisible
        enabled: wrapper.volumeControlEnabled
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor

        function positionAt(x) {
            return Math.max(0, Math.min(1, x / wrapper.pointerRange));
        }

        onClicked: mouse => wrapper.setVolume(positionAt(mouse.x))
        onPositionChanged: mouse => {
            if (pressed)
                wrapper.setVolume(positionAt(mouse.x));
        }
    }

    Rectangle {
        id: sliderHandle
        objectName: "sliderHandle"
        visible: wrapper.volumeControlVisible && wrapper.volumeControlEnabled
        x: 9 + 110 * wrapper.controller.currentVolume
        width: 4
        height: barsWrapper.height
        radius: 2
        color: "white"
        anchors.verticalCenter: parent.verticalCenter
    }
}
