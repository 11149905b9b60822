import QtQuick
import QtQuick.Controls
import gui

// The classic volume slider: a scale of eleven sections with one level bar per audio channel, the
// default mark, a handle at the volume and the volume in decibels, which resets it when clicked.
Item {
    id: root

    property var controller
    property bool volumeControlVisible: false
    property bool volumeControlEnabled: false
    property bool smallLayout: false

    readonly property int sectionSize: 11
    readonly property int scaleWidth: 11 * sectionSize
    readonly property int channelCount: controller.audioChannelCount
    readonly property int barHeight: channelCount > 4 ? 1 : channelCount > 2 ? 2 : 3
    readonly property int contentHeight: 15

    signal sliderMoved(real volume)

    function setVolume(position) {
        root.controller.activeStreamSetVolume(position);
        root.sliderMoved(position);
    }

    Rectangle {
        anchors.fill: parent
        visible: !root.smallLayout
        color: Colors.background_dark_40
        border.color: Colors.background_light_20
        radius: 2
    }

    Item {
        id: scale
        x: 9
        width: root.scaleWidth
        height: root.contentHeight
        anchors.verticalCenter: parent.verticalCenter

        Repeater {
            model: 11
            Rectangle {
                x: root.sectionSize * index
                width: 1
                // Not the parent: a tile torn down with its window unparents the marks first.
                height: root.contentHeight
                color: Colors.background_light_20
            }
        }

        Column {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 1
            Repeater {
                model: root.controller.audioLevels
                Rectangle {
                    required property real modelData
                    readonly property real positionSize: modelData > 0 ? (root.sectionSize / width) : 0
                    width: modelData > 0 ? Math.max(1, root.scaleWidth * modelData) : 0
                    height: root.barHeight
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0; color: Colors.system_success_5 }
                        GradientStop { position: 5 * positionSize; color: Colors.system_success_5 }
                        GradientStop { position: 5.01 * positionSize; color: Colors.system_error_6 }
                        GradientStop { position: 8 * positionSize; color: Colors.system_error_6 }
                        GradientStop { position: 8.01 * positionSize; color: Colors.system_warning_4 }
                        GradientStop { position: 10 * positionSize; color: Colors.system_warning_4 }
                    }
                }
            }
        }

        Rectangle {
            x: 8 * root.sectionSize
            width: 2
            height: parent.height
            radius: 2
            color: Colors.text_8
        }

        MouseArea {
            anchors.fill: parent
            visible: root.volumeControlVisible
            enabled: root.volumeControlEnabled
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor

            function positionAt(x) {
                return Math.max(0, Math.min(1, x / root.scaleWidth));
            }

            onClicked: mouse => root.setVolume(positionAt(mouse.x))
            onPositionChanged: mouse => {
                if (pressed)
                    root.setVolume(positionAt(mouse.x));
            }
        }
    }

    Rectangle {
        objectName: "sliderHandle"
        visible: root.volumeControlVisible && root.volumeControlEnabled
        x: 9 + 110 * root.controller.currentVolume
        width: 4
        height: scale.height
        radius: 2
        color: "white"
        anchors.verticalCenter: parent.verticalCenter
    }

    Text {
        id: volumeLabel
        objectName: "volumeLabel"
        visible: root.volumeControlVisible && !root.smallLayout
        anchors.right: parent.right
        anchors.rightMargin: 9
        anchors.verticalCenter: parent.verticalCenter
        text: root.controller.currentVolumeDB
        font: Fonts.overline_medium
        color: Colors.text_8

        MouseArea {
            id: dbLabelMouseArea
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: root.setVolume(root.controller.defaultVolumePosition)

            ToolTip.visible: containsMouse
            ToolTip.text: qsTr("Reset")
        }
    }
}
