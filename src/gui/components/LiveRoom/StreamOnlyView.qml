import QtQuick
import QtQuick.Layouts
import gui

// The stream-only room: the top bar, a fixed row of tiles, and the shown stream with its button bar
// over the video. It is visible at once; the fade-in still runs over it.
LiveRoomViewController {
    id: liveRoom

    anchors.fill: parent
    visible: true
    width: 800
    height: 600

    Component.onCompleted: enterTransition.timer.running = true

    Rectangle {
        id: background

        anchors.fill: parent
        color: "#000"
    }

    MainViewerLayoutController {
        id: mainViewerLayoutController

        objectName: "mainViewerLayoutController"
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        TopMenuBar {
            id: topMenuBar

            Layout.fillWidth: true
        }

        Thumbnails {
            Layout.fillWidth: true
            Layout.preferredHeight: 160
            Layout.maximumHeight: 160
            backgroundColor: background.color
            spacing: 6
        }

        ActiveSpeakerWrapperController {
            id: activeSpeakerWrapper

            objectName: "activeSpeakerWrapper"
            Layout.fillWidth: true
            Layout.fillHeight: true

            VideoFrameRenderer {}

            StreamInitials {
                objectName: "activeSpeakerInitials"
                streamController: activeSpeakerWrapper.streamController
            }

            MouseArea {
                anchors.fill: parent
                enabled: true
                hoverEnabled: true
                onPositionChanged: buttonBar.resetHideTimer()
            }

            StreamTitleBar {
                id: streamTitleBar

                streamController: activeSpeakerWrapper.streamController
                visible: !buttonBar.isHidden && activeSpeakerWrapper.streamController !== null
                         && activeSpeakerWrapper.streamController.roomAccess !== null
                         // RoomAccess has no such property yet, so the bar stays hidden.
                         // qmllint disable type
                         && activeSpeakerWrapper.streamController.roomAccess.isParallelStreamsEnabled === true
                         // qmllint enable type
                         && activeSpeakerWrapper.streamController.isStreamOwned
                showStreamControls: true
                anchors.top: parent.top
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.margins: 12
            }

            ButtonBarStreamOnly {
                id: buttonBar

                height: 100
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
            }
        }
    }

    RecordingWarningPopup {
        modalContainer: liveRoom
    }

    EnterTransition {
        id: enterTransition
    }
}
