import QtQuick
import gui

// The live room: the top bar, the main viewer between the bars, the side panels at both edges, and
// the arrows that fold the bars away. It stays invisible until its fade-in starts.
LiveRoomViewController {
    id: liveRoom

    readonly property bool barsForcedAway: mainViewerContainer.isFullScreenStreamMode
                                           || mainViewerContainer.isRecordingMode

    visible: false
    width: 800
    height: 600
    anchors.fill: parent

    Component.onCompleted: enterTransition.timer.running = true

    Rectangle {
        id: background

        anchors.fill: parent
        color: Colors.background_dark_100
    }

    TopMenuBar {
        id: topMenuBar

        y: 0
        anchors.left: parent.left
        anchors.right: parent.right
        hideTopBar: hiderTopMenuBar.isClosed || liveRoom.barsForcedAway
        visibleCounter: !mainViewerContainer.isActiveSpeakerLayout
    }

    CVToolBar {
        id: toolBar

        y: liveRoom.height - height
        anchors.left: parent.left
        anchors.right: parent.right
        hideToolBar: hiderToolMenuBar.isClosed || liveRoom.barsForcedAway

        onOpenSidePanel: (open, integrationType) => {
            damSidePanel.opened = open;
            damSidePanel.setCurrentIntegrationService(integrationType);
            if (open && drawSidePanel.opened)
                drawSidePanel.opened = false;
        }
        onOpenDrawSidePanel: open => {
            drawSidePanel.opened = open;
            if (open && damSidePanel.opened)
                damSidePanel.opened = false;
        }
        onOpenChatSidePanel: open => {
            chatSidePanel.opened = open;
            if (open && participantList.opened)
                participantList.opened = false;
        }
    }

    MainViewerLayout {
        id: mainViewerContainer

        visible: contributorsCount !== 0
        isDrawMode: drawSidePanel.opened
        anchors.top: topMenuBar.bottom
        anchors.bottom: toolBar.top
        anchors.left: damSidePanel.x + damSidePanel.width > drawSidePanel.x + drawSidePanel.width
                      ? damSidePanel.right : drawSidePanel.right
        anchors.right: chatSidePanel.x + chatSidePanel.width < participantList.x + participantList.width
                       ? chatSidePanel.left : participantList.left
        anchors.rightMargin: participantList.opened || chatSidePanel.opened ? 15 : 0
        anchors.leftMargin: damSidePanel.opened || drawSidePanel.opened ? 15 : 0
    }

    CVLabel {
        id: viewOnlyWaitingMessage

        objectName: "viewOnlyWaitingMessage"
        visible: !mainViewerContainer.visible
        anchors.top: topMenuBar.bottom
        anchors.bottom: toolBar.top
        anchors.left: parent.left
        anchors.right: participantList.left
        text: qsTr("There are no active contributors in the room. Please stand by.")
        color: Colors.text_6
        font: Fonts.heading_regular_2
    }

    CVArrowButton {
        id: hiderTopMenuBar

        property bool isClosed: false

        objectName: "hiderTopMenuBar"
        visible: !liveRoom.barsForcedAway
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        colorNormal: Colors.text_1
        colorHovered: Colors.text_1
        iconWidth: 8
        iconHeight: 12
        clickableWidth: 300
        clickableHeight: height
        arrowType: isClosed ? CVButtons.Arrow.Down : CVButtons.Arrow.Up
        onClicked: isClosed = !isClosed
    }

    CVArrowButton {
        id: hiderToolMenuBar

        property bool isClosed: false

        objectName: "hiderToolMenuBar"
        visible: !liveRoom.barsForcedAway
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        colorNormal: Colors.text_1
        colorHovered: Colors.text_1
        iconWidth: 8
        iconHeight: 12
        clickableWidth: 300
        clickableHeight: height
        arrowType: isClosed ? CVButtons.Arrow.Up : CVButtons.Arrow.Down
        onClicked: isClosed = !isClosed
    }

    HoverHandler {
        enabled: true
        cursorShape: Qt.ArrowCursor
    }

    // Blocks the pointer while the view fades in and while the bars move.
    MouseArea {
        id: animationOverlay

        anchors.fill: parent
        hoverEnabled: true
        propagateComposedEvents: false
        preventStealing: true
        visible: enterTransition.animation.running
    }

    DAMSidePanel {
        id: damSidePanel

        anchors.top: topMenuBar.bottom
        anchors.bottom: toolBar.top
        anchors.leftMargin: 15
        visible: opened
    }

    // A full-screen stream takes the place of the participant list and the library panel; whichever
    // of them it closed comes back with the bars.
    Connections {
        target: mainViewerContainer

        function onIsFullScreenStreamModeChanged() {
            const fullScreen = mainViewerContainer.isFullScreenStreamMode;
            for (const panel of [participantList, damSidePanel]) {
                if (fullScreen && panel.opened) {
                    panel.hidden = true;
                    panel.opened = false;
                } else if (!fullScreen && panel.hidden) {
                    panel.hidden = false;
                    panel.opened = true;
                }
            }
        }
    }

    DrawSidePanel {
        id: drawSidePanel

        anchors.top: topMenuBar.bottom
        anchors.bottom: toolBar.top
        anchors.leftMargin: 15
        anchors.topMargin: 10
        anchors.bottomMargin: 10

        onOpenedChanged: {
            if (!opened)
                toolBar.untoggleDrawToolButton();
        }
    }

    ChatSidePanel {
        id: chatSidePanel

        anchors.top: topMenuBar.bottom
        anchors.bottom: toolBar.top
        anchors.rightMargin: 15
        visible: opened
        roomName: liveRoom.roomName

        onOpenedChanged: toolBar.toggleChatSidePanel(opened)
    }

    ParticipantList {
        id: participantList

        anchors.top: topMenuBar.bottom
        anchors.bottom: toolBar.top
        anchors.rightMargin: 15

        onOpenedChanged: {
            toolBar.toggleParticipantList(opened);
            if (opened && chatSidePanel.opened)
                chatSidePanel.opened = false;
        }
    }

    WaitingParticipantNotifications {}

    RecordingWarningPopup {
        modalContainer: liveRoom
    }

    EnterTransition {
        id: enterTransition
    }

    states: [
        State {
            when: liveRoom.barsForcedAway
            PropertyChanges {
                target: mainViewerContainer
                anchors.topMargin: 0
                anchors.bottomMargin: 0
            }
        },
        State {
            when: topMenuBar.hideTopBar && toolBar.hideToolBar
            PropertyChanges {
                target: mainViewerContainer
                anchors.topMargin: 10
                anchors.bottomMargin: 10
            }
        },
        State {
            when: topMenuBar.hideTopBar
            PropertyChanges {
                target: mainViewerContainer
                anchors.topMargin: 10
            }
        },
        State {
            when: toolBar.hideToolBar
            PropertyChanges {
                target: mainViewerContainer
                anchors.bottomMargin: 10
            }
        }
    ]

    transitions: Transition {
        NumberAnimation {
            properties: "topMargin, bottomMargin"
            duration: 700
        }
    }

    onStateChanged: {
        animationOverlay.visible = true;
        toolBar.closePopups();
        stateTimer.start();
    }

    Timer {
        id: stateTimer

        interval: 700
        repeat: false
        running: false
        onTriggered: animationOverlay.visible = false
    }
}
