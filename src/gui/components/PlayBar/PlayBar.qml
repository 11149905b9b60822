import QtQuick
import QtQuick.Layouts
import gui

// The classic play bar over a stream: position and seek bar, play/pause, frame steps, mute, volume
// with level meters, and full screen.
PlayBarController {
    id: playBar

    enum Type { Regular, NoScrubber, NoVolume, Small, Compact }

    property color color: Colors.background_theme_dark
    property var parentWindow
    property var streamController
    property bool hoverEnabled: false
    readonly property bool hovered: hoverEnabled && hoverHandler.hovered
    property bool showControls: true
    readonly property bool controlsEnabled: canControlPlayback && playbackControlsVisible
    property bool isSmall: false
    property bool isDrawing: false
    property bool isRecording: false
    readonly property int type: isSmall && isDrawing ? PlayBar.Type.Compact
                              : isSmall ? PlayBar.Type.Small
                              : !playbackControlsVisible ? PlayBar.Type.NoScrubber
                              : isDrawing ? PlayBar.Type.NoVolume : PlayBar.Type.Regular

    signal lockButtonBar(bool lock)

    objectName: "playBarController"
    visible: opacity !== 0
    implicitWidth: isRecording ? timeLabel.implicitWidth
                 : type === PlayBar.Type.Regular ? 362
                 : type === PlayBar.Type.Small ? 182
                 : type === PlayBar.Type.Compact ? 77 : 356
    implicitHeight: isRecording ? timeLabel.height
                  : type === PlayBar.Type.Regular ? 67
                  : type === PlayBar.Type.NoScrubber ? 50
                  : type === PlayBar.Type.NoVolume ? 34 : 40

    onStreamRemoved: lockButtonBar(false)

    HoverHandler {
        id: hoverHandler
        enabled: playBar.hoverEnabled
    }

    CVLabel {
        id: timeLabel
        visible: playBar.isRecording
        text: playBar.currentTime + " / " + playBar.totalTime
        color: Colors.text_1
        font: Fonts.overline_medium
    }

    Rectangle {
        anchors.fill: parent
        visible: !playBar.isRecording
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
                visible: playBar.type === PlayBar.Type.Regular || playBar.type === PlayBar.Type.NoVolume
                Layout.leftMargin: 3
                Layout.rightMargin: 3
                Layout.fillWidth: true
                Layout.fillHeight: playBar.type === PlayBar.Type.NoVolume
                spacing: 9

                CVLabel {
                    visible: playBar.currentTimeVisible
                    text: playBar.currentTime
                    color: Colors.text_6
                    font: Fonts.overline_medium
                }
                PlayBarScrubber {
                    controller: playBar
                    visible: playBar.playbackControlsVisible
                    Layout.fillWidth: true
                }
                CVLabel {
                    visible: playBar.currentTimeVisible
                    text: playBar.totalTime
                    color: Colors.text_6
                    font: Fonts.overline_medium
                }
                CVButton {
                    visible: playBar.showControls && playBar.type === PlayBar.Type.NoVolume
                    iconSize: 16
                    noPadding: true
                    iconSource: IconSources.filled.full_screen
                    onClicked: playBar.isFullScreen = !playBar.isFullScreen
                }
            }

            RowLayout {
                visible: playBar.type !== PlayBar.Type.NoVolume
                Layout.leftMargin: 3
                Layout.rightMargin: 3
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
                CVButton {
                    id: muteButton
                    property real targetVolume: playBar.defaultVolumePosition
                    visible: playBar.audioLevelsVisible && playBar.volumeControlEnabled
                             && playBar.type !== PlayBar.Type.Compact
                    iconSize: 16
                    noPadding: true
                    iconSource: playBar.currentVolume === 0 ? IconSources.filled.speaker_04 : IconSources.filled.speaker_03
                    onClicked: {
                        playBar.activeStreamSetVolume(playBar.currentVolume === 0 ? targetVolume : 0);
                    }
                }
                Item {
                    id: volumeContainer
                    visible: playBar.type !== PlayBar.Type.Small && playBar.type !== PlayBar.Type.Compact
                    Layout.preferredWidth: 176
                    Layout.fillHeight: true
                    implicitHeight: 29

                    PlayBarVolumeSlider {
                        anchors.fill: parent
                        visible: playBar.audioLevelsVisible && volumeContainer.width >= 176
                        controller: playBar
                        volumeControlVisible: playBar.volumeControlVisible
                        volumeControlEnabled: playBar.volumeControlEnabled
                        onSliderMoved: volume => muteButton.targetVolume = volume
                    }
                }
                Item {
                    Layout.fillWidth: true
                }
                CVButton {
                    objectName: "fullScreenButton"
                    visible: playBar.showControls
                    iconSize: 16
                    noPadding: true
                    iconSource: IconSources.filled.full_screen
                    onClicked: playBar.isFullScreen = !playBar.isFullScreen
                }
            }
        }
    }
}
