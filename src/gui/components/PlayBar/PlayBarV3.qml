import QtQuick
import QtQuick.Controls
import gui
import "PlayBarMute.js" as PlayBarMute

// The compact play bar along the top of the stream-only view's button bar: the stream's name, the
// playback buttons, mute, the volume with level meters, and the time.
PlayBarController {
    id: controller

    readonly property bool hovered: hoverArea.hovered

    // Declared for the button bar, which keeps itself shown while it is locked; this bar never locks it.
    signal lockButtonBar(bool lock)

    objectName: "playBarController"
    visible: playBarVisible
    width: parent ? parent.width : 0
    height: 35

    Control {
        id: hoverArea
        anchors.fill: parent
        hoverEnabled: true
    }

    PlayBarV3Scrubber {
        width: controller.width
        height: 3
        controller: controller
    }

    Rectangle {
        y: 3
        width: controller.width
        height: controller.height - 3
        color: Qt.rgba(0.07, 0.07, 0.07, 0.25)

        CVLabel {
            objectName: "streamNameLabel"
            anchors.verticalCenter: parent.verticalCenter
            x: 16
            width: Math.max(0, (playbackButtons.visible ? playbackButtons.x : rightGroup.x) - x)
            text: controller.streamName
            font.pixelSize: 12
            monospace: true
            hoverTooltip: true
            horizontalAlignment: Text.AlignLeft
        }

        Row {
            id: playbackButtons
            objectName: "playbackButtons"
            anchors.verticalCenter: parent.verticalCenter
            visible: controller.playbackControlsVisible
            spacing: 42
            x: Math.min((controller.width - width) / 2, rightGroup.x - width - 10)

            PlayBarV3Button {
                objectName: "previousFrameButton"
                width: 18
                height: 18
                anchors.verticalCenter: parent.verticalCenter
                disabled: !controller.canControlPlayback
                iconSource: "qrc:/icons/backward.svg"
                toolTip: "Previous frame"
                onClicked: {
                    if (controller.canControlPlayback)
                        controller.activeStreamPrevFrame();
                }
            }
            PlayBarV3Button {
                objectName: "playPauseButton"
                width: 18
                height: 18
                anchors.verticalCenter: parent.verticalCenter
                disabled: !controller.canControlPlayback
                checked: !controller.isPaused
                iconSource: "qrc:/icons/play.svg"
                iconSourceChecked: "qrc:/icons/pause.svg"
                toolTip: "Play"
                toolTipChecked: "Pause"
                onClicked: {
                    if (!controller.canControlPlayback)
                        return;
                    if (controller.isPaused)
                        controller.activeStreamPlay();
                    else
                        controller.activeStreamPause();
                }
            }
            PlayBarV3Button {
                objectName: "nextFrameButton"
                width: 18
                height: 18
                anchors.verticalCenter: parent.verticalCenter
                disabled: !controller.canControlPlayback
                iconSource: "qrc:/icons/forward.svg"
                toolTip: "Next frame"
                onClicked: {
                    if (controller.canControlPlayback)
                        controller.activeStreamNextFrame();
                }
            }
        }

        Row {
            id: rightGroup
            anchors.right: parent.right
            height: parent.height
            spacing: 10

            PlayBarV3Button {
                id: muteButton
                objectName: "muteButton"
                property real targetVolume: controller.defaultVolumePosition
                width: 20
                height: 20
                anchors.verticalCenter: parent.verticalCenter
                visible: controller.audioLevelsVisible
                disabled: true
                opacity: 1
                iconSource: controller.currentVolume === 0 ? IconSources.filled.speaker_04 : IconSources.filled.speaker_03
                onClicked: PlayBarMute.toggle(controller, muteButton)
            }
            PlayBarV3VolumeSlider {
                objectName: "volumeSlider"
                width: 230
                y: (rightGroup.height - height) / 2
                visible: controller.audioLevelsVisible
                controller: controller
                onSliderMoved: volume => muteButton.targetVolume = volume
            }
            PlayBarV3Button {
                objectName: "exportFrameButton"
                width: 20
                height: 20
                anchors.verticalCenter: parent.verticalCenter
                visible: controller.canExportNextFrame
                opacity: pressed ? 1.0 : 0.8
                iconSource: "qrc:/icons/export-frame-icon.svg"
                toolTip: "Export next frame"
                toolTipChecked: ""
                onClicked: controller.exportNextFrame()
            }
            Item {
                objectName: "timeItem"
                width: 95
                height: parent.height
                visible: controller.playbackControlsVisible

                CVLabel {
                    id: totalTimeLabel
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    text: "/" + controller.totalTime
                    opacity: 0.8
                    font.pixelSize: 12
                    monospace: true
                }
                CVLabel {
                    anchors.right: totalTimeLabel.left
                    anchors.verticalCenter: parent.verticalCenter
                    text: controller.currentTime
                    font.pixelSize: 12
                    monospace: true
                }
            }
            Item {
                width: controller.playbackControlsVisible ? 10 : 35
                height: 1
            }
        }
    }
}
