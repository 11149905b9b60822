import QtQuick
import QtQuick.Layouts
import gui
import "PlayBarMute.js" as PlayBarMute

// The classic play bar over a stream: position and seek bar, play/pause, frame steps, mute, volume
// with level meters, and full screen. Small tiles open the volume in a pop-up of its own, shared
// applications get the remote-control row, and recordings show only the time.
PlayBarController {
    id: playBar

    enum Type { Regular, NoScrubber, NoVolume, Small, Compact }
    enum Mode { PlayBar, Volume, RemoteControl, TimeLabel }

    property color color: Colors.background_theme_dark
    property var parentWindow
    property var streamController
    // The stream's remote-application input, set by the embedder where the stream is a shared
    // application; null hides the remote-control row.
    property var remoteAppInput: null
    property bool hoverEnabled: false
    readonly property bool hovered: hoverEnabled && hoverHandler.hovered
    property bool showControls: true
    readonly property bool controlsEnabled: canControlPlayback && playbackControlsVisible
    property bool isSmall: false
    property bool isDrawing: false
    property bool isRecording: false
    property bool volumePopupOpen: false
    readonly property bool remoteControlShown: remoteAppInput !== null
                                               && (remoteAppInput.canControl || remoteAppInput.hasRemoteControllers)
    readonly property int type: isSmall && isDrawing ? PlayBar.Type.Compact
                              : isSmall ? PlayBar.Type.Small
                              : !playbackControlsVisible ? PlayBar.Type.NoScrubber
                              : isDrawing ? PlayBar.Type.NoVolume : PlayBar.Type.Regular
    readonly property int mode: isRecording ? PlayBar.Mode.TimeLabel
                              : volumePopupOpen ? PlayBar.Mode.Volume
                              : remoteControlShown ? PlayBar.Mode.RemoteControl : PlayBar.Mode.PlayBar

    signal lockButtonBar(bool lock)

    objectName: "playBarController"
    visible: opacity !== 0
    implicitWidth: mode === PlayBar.Mode.TimeLabel ? timeLabel.implicitWidth
                 : mode === PlayBar.Mode.Volume ? volumePopup.width
                 : mode === PlayBar.Mode.RemoteControl ? remoteControl.implicitWidth + 24
                 : type === PlayBar.Type.Regular ? 362
                 : type === PlayBar.Type.Small ? 182
                 : type === PlayBar.Type.Compact ? 77 : 356
    implicitHeight: mode === PlayBar.Mode.TimeLabel ? timeLabel.height
                  : mode === PlayBar.Mode.Volume ? volumePopup.implicitHeight
                  : mode === PlayBar.Mode.RemoteControl ? remoteControl.implicitHeight
                  : type === PlayBar.Type.Regular ? 67
                  : type === PlayBar.Type.NoScrubber ? 50
                  : type === PlayBar.Type.NoVolume ? 34 : 40

    onStreamRemoved: {
        lockButtonBar(false);
        if (isFullScreen)
            isFullScreen = false;
    }

    component FullScreenButton: CVButton {
        visible: playBar.showControls
        iconSize: 16
        noPadding: true
        iconSource: IconSources.filled.full_screen
        onClicked: playBar.isFullScreen = !playBar.isFullScreen
    }

    component MuteButton: CVButton {
        property real targetVolume: playBar.defaultVolumePosition
        visible: playBar.audioLevelsVisible && playBar.volumeControlEnabled
        iconSize: 16
        iconSource: playBar.currentVolume === 0 ? IconSources.filled.speaker_04 : IconSources.filled.speaker_03
    }

    HoverHandler {
        id: hoverHandler
        enabled: playBar.hoverEnabled
    }

    RowLayout {
        anchors.left: parent.left
        anchors.leftMargin: 12
        anchors.verticalCenter: parent.verticalCenter

        CVLabel {
            id: timeLabel
            objectName: "recordingTimeLabel"
            visible: playBar.mode === PlayBar.Mode.TimeLabel && playBar.currentTimeVisible
            text: playBar.currentTime + " / " + playBar.totalTime
            color: Colors.text_1
            font: Fonts.text_semibold_2
            horizontalAlignment: Text.AlignLeft
        }
        Item {
            Layout.fillWidth: true
        }
    }

    Rectangle {
        objectName: "playBarPanel"
        anchors.fill: parent
        visible: playBar.mode === PlayBar.Mode.PlayBar
        color: playBar.color
        radius: 6

        ColumnLayout {
            anchors.fill: parent
            anchors.leftMargin: 12
            anchors.rightMargin: 12
            anchors.topMargin: playBar.type === PlayBar.Type.NoVolume || playBar.type === PlayBar.Type.NoScrubber ? 9 : 12
            anchors.bottomMargin: anchors.topMargin
            spacing: playBar.type === PlayBar.Type.Regular ? 9 : 0

            RowLayout {
                id: scrubberRow
                visible: playBar.type === PlayBar.Type.Regular || playBar.type === PlayBar.Type.NoVolume
                Layout.leftMargin: 3
                Layout.rightMargin: 3
                Layout.fillWidth: true
                Layout.fillHeight: playBar.type === PlayBar.Type.NoVolume
                Layout.alignment: Qt.AlignVCenter
                spacing: 0

                CVLabel {
                    visible: playBar.currentTimeVisible
                    Layout.rightMargin: 9
                    text: playBar.currentTime
                    color: Colors.text_6
                    font: Fonts.overline_medium
                }
                PlayBarScrubber {
                    controller: playBar
                    visible: playBar.playbackControlsVisible
                    Layout.fillWidth: true
                    Layout.topMargin: 5
                }
                CVLabel {
                    objectName: "totalTimeLabel"
                    visible: playBar.currentTimeVisible
                    Layout.leftMargin: 9
                    text: playBar.totalTime
                    color: Colors.text_6
                    font: Fonts.overline_medium
                }
                FullScreenButton {
                    visible: playBar.showControls && playBar.type === PlayBar.Type.NoVolume
                    Layout.preferredHeight: 16
                    Layout.alignment: Qt.AlignVCenter
                }
            }

            RowLayout {
                visible: playBar.type !== PlayBar.Type.NoVolume
                Layout.leftMargin: 3
                Layout.rightMargin: 3
                Layout.topMargin: !scrubberRow.visible && playBar.isFullScreen ? 10 : 0
                Layout.fillWidth: true
                spacing: 15

                CVButton {
                    objectName: "playPauseButton"
                    visible: playBar.showControls
                    enabled: playBar.controlsEnabled
                    iconSize: 16
                    noPadding: true
                    iconSource: playBar.isPaused ? IconSources.filled.play : IconSources.filled.pause
                    onClicked: playBar.isPaused ? playBar.activeStreamPlay() : playBar.activeStreamPause()
                }
                CVButton {
                    visible: playBar.showControls && playBar.type !== PlayBar.Type.Compact
                    enabled: playBar.controlsEnabled
                    iconSize: 16
                    noPadding: true
                    iconSource: IconSources.filled.skip_previous
                    onClicked: playBar.activeStreamPrevFrame()
                }
                CVButton {
                    visible: playBar.showControls && playBar.type !== PlayBar.Type.Compact
                    enabled: playBar.controlsEnabled
                    iconSize: 16
                    noPadding: true
                    iconSource: IconSources.filled.skip_next
                    onClicked: playBar.activeStreamNextFrame()
                }
                MuteButton {
                    id: muteButton
                    objectName: "muteButton"
                    visible: playBar.audioLevelsVisible && playBar.volumeControlEnabled
                             && playBar.type !== PlayBar.Type.Compact
                    noPadding: true
                    onClicked: {
                        if (playBar.type === PlayBar.Type.Small)
                            playBar.volumePopupOpen = true;
                        else
                            PlayBarMute.toggle(playBar, muteButton);
                    }
                }
                Item {
                    id: volumeContainer
                    visible: playBar.type !== PlayBar.Type.Small && playBar.type !== PlayBar.Type.Compact
                    Layout.preferredWidth: 176
                    Layout.fillHeight: true
                    implicitHeight: 29

                    PlayBarVolumeSlider {
                        objectName: "volumeSlider"
                        anchors.fill: parent
                        visible: playBar.audioLevelsVisible && volumeContainer.width >= 176
                        controller: playBar
                        volumeControlVisible: playBar.volumeControlVisible
                        volumeControlEnabled: playBar.volumeControlEnabled
                        onSliderMoved: volume => muteButton.targetVolume = volume
                    }
                }
                FullScreenButton {
                    objectName: "fullScreenButton"
                    Layout.preferredHeight: 16
                    Layout.alignment: Qt.AlignVCenter
                }
            }
        }
    }

    Row {
        id: volumePopup
        objectName: "volumePopup"
        visible: playBar.mode === PlayBar.Mode.Volume
        anchors.left: parent.left
        anchors.leftMargin: 12
        anchors.bottom: parent.bottom

        CVCircleButton {
            objectName: "volumePopupBackButton"
            implicitWidth: 28
            implicitHeight: 28
            anchors.verticalCenter: parent.verticalCenter
            iconWidth: 6
            iconHeight: 12
            iconSource: IconSources.outline.arrow_right
            rotation: 180
            onClicked: playBar.volumePopupOpen = false
        }
        Item {
            width: 12
            height: 1
        }
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: popupRow.implicitWidth + 24
            height: popupRow.implicitHeight + 14
            color: playBar.color
            radius: 6

            Row {
                id: popupRow
                anchors.centerIn: parent

                MuteButton {
                    id: smallMuteButton
                    objectName: "smallMuteButton"
                    anchors.verticalCenter: parent.verticalCenter
                    onClicked: PlayBarMute.toggle(playBar, smallMuteButton)
                }
                PlayBarVolumeSlider {
                    width: 126
                    height: 29
                    anchors.verticalCenter: parent.verticalCenter
                    visible: playBar.audioLevelsVisible
                    smallLayout: true
                    controller: playBar
                    volumeControlVisible: playBar.volumeControlVisible
                    volumeControlEnabled: playBar.volumeControlEnabled
                    onSliderMoved: volume => muteButton.targetVolume = volume
                }
            }
        }
    }

    Rectangle {
        objectName: "remoteControlBar"
        visible: playBar.remoteControlShown
        anchors.left: parent.left
        anchors.leftMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        width: remoteControl.implicitWidth + 24
        height: remoteControl.implicitHeight + 24
        color: playBar.color
        radius: 6

        RowLayout {
            id: remoteControl
            anchors.centerIn: parent
            spacing: 15

            FullScreenButton {
                Layout.preferredHeight: 16
                Layout.alignment: Qt.AlignVCenter
            }
            Loader {
                Layout.alignment: Qt.AlignVCenter
                active: playBar.remoteControlShown
                sourceComponent: PlayBarRemoteControl {
                    bar: playBar
                    input: playBar.remoteAppInput
                }
            }
        }
    }
}
