import QtQuick
import QtQuick.Layouts
import gui

// The large frame of the main viewer: the primary stream at the largest size that keeps its aspect
// ratio, with the same overlay as a tile, and a play bar for content streams.
Item {
    id: root

    readonly property var streamController: activeSpeakerWrapper.streamController
    readonly property bool hasStream: streamController !== null && streamController !== undefined
    property bool isRecordingMode: false
    property bool isDrawMode: false
    property string streamAppLogoPath: ""
    // The live room view, which hosts the dialogs of the menu and the play bar.
    property var parentWindow: null
    readonly property bool overlayEnabled: hoverHandler.hovered || streamTitleBar.panelVisible
                                           || menuButton.streamMenu.visible || menuButton.localAudioMixer.visible
    property bool overlayVisible: false
    property alias isFullScreen: playBar.isFullScreen

    signal fullScreenStreamModeChanged(bool isFullScreen)

    clip: true

    onOverlayEnabledChanged: {
        if (overlayEnabled) {
            overlayHideTimer.stop();
            overlayVisible = true;
        } else {
            overlayHideTimer.restart();
        }
    }

    Timer {
        id: overlayHideTimer

        interval: 2000
        onTriggered: root.overlayVisible = false
    }

    Rectangle {
        id: background

        readonly property real heightMargin: 2 * activeSpeakerWrapper.margin
        readonly property real widthMargin: 2 * activeSpeakerWrapper.horizontalMargin + 2 * activeSpeakerWrapper.margin
        readonly property real availableWidth: root.width - widthMargin
        readonly property real availableHeight: root.height - heightMargin
        readonly property real ratio: activeSpeakerWrapper.aspectRatio > 0 ? activeSpeakerWrapper.aspectRatio : 16 / 9

        anchors.centerIn: parent
        height: Math.min(availableHeight, Math.ceil(availableWidth / ratio)) + heightMargin
        width: Math.min(availableWidth, Math.ceil((height - heightMargin) * ratio)) + widthMargin
        radius: root.isFullScreen ? 0 : 3
        color: Colors.background_theme_light

        Behavior on color {
            ColorAnimation { duration: 100; easing.type: Easing.InOutQuad }
        }
    }

    ActiveSpeakerWrapperController {
        id: activeSpeakerWrapper

        readonly property int margin: root.isFullScreen ? 0 : 6
        readonly property real horizontalMargin: {
            if (root.isFullScreen || !isContentStream)
                return 0;
            const covered = (root.height - 2 * margin) * aspectRatio;
            return covered < 520 ? Math.ceil((520 - covered) / 2) : 0;
        }
        readonly property bool smallLayout: width < 500

        objectName: "activeSpeakerWrapper"
        anchors.fill: background
        anchors.margins: margin
        anchors.leftMargin: margin + horizontalMargin
        anchors.rightMargin: margin + horizontalMargin

        VideoFrameRenderer {
            Loader {
                objectName: "bufferingWheelLoader"
                anchors.fill: parent
                active: activeSpeakerWrapper.isContentStream && playBar.isBuffering
                sourceComponent: CVLoadingWheel {
                    equidistant: true
                }
            }
        }

        // The tile draws no picture here while its video is off; the frame shows who it is instead.
        StreamInitials {
            objectName: "activeSpeakerInitials"
            streamController: activeSpeakerWrapper.streamController
        }

        StreamDebugOverlay {
            anchors.fill: parent
            streamController: activeSpeakerWrapper.streamController
        }

        HoverHandler {
            id: hoverHandler

            property real lastX: -1
            property real lastY: -1

            // A full-screen play bar comes back with the pointer's first move.
            onPointChanged: {
                const position = point.position;
                if (position.x === lastX && position.y === lastY)
                    return;
                lastX = position.x;
                lastY = position.y;
                if (root.isFullScreen && activeSpeakerWrapper.isContentStream)
                    playBarContainer.wake();
            }
        }

        // While the drawing tools are open, the pointer draws on the shown stream.
        MouseArea {
            anchors.fill: parent
            enabled: root.isDrawMode
            hoverEnabled: true
            acceptedButtons: Qt.LeftButton | Qt.RightButton
            onPressed: mouse => activeSpeakerDrawingsCanvas.mousePressed(mouse.x, mouse.y, mouse.button)
            onReleased: mouse => activeSpeakerDrawingsCanvas.mouseReleased(mouse.x, mouse.y, mouse.button)
            onPositionChanged: mouse => activeSpeakerDrawingsCanvas.mouseMove(mouse.x, mouse.y, mouse.buttons)
        }

        DrawingsCanvas {
            id: activeSpeakerDrawingsCanvas

            objectName: "activeSpeakerDrawingsCanvas"
            anchors.fill: parent
            visible: !root.hasStream || root.streamController.roomAccess === null
                     || root.streamController.roomAccess.isRoomDrawingsEnabled
            // An unattended recording draws nothing itself.
            actionsEnabled: !root.isRecordingMode
        }

        DrawingsCanvasActions {
            id: drawingsCanvasActions

            controller: activeSpeakerDrawingsCanvas
            streamContainer: activeSpeakerWrapper
            overlayVisible: root.overlayVisible
            anchors.top: parent.top
            anchors.topMargin: activeSpeakerWrapper.smallLayout ? 12 : 30
            x: activeSpeakerWrapper.smallLayout ? 12 : (parent.width - width) / 2
        }

        RemoteAppInput {
            id: remoteAppInput

            anchors.fill: parent
            streamController: activeSpeakerWrapper.streamController
            mousePositionChangePassthrough: mouse => {}
        }

        Item {
            objectName: "appLogo"
            x: 14
            y: 12
            width: 24
            height: 24
            visible: root.hasStream && root.streamController.streamType === Stream.StreamType.DAM
                     && streamTitleBar.visible

            Image {
                anchors.fill: parent
                source: root.streamAppLogoPath
                fillMode: Image.PreserveAspectFit
            }
        }

        StreamTitleBar {
            id: streamTitleBar

            streamController: activeSpeakerWrapper.streamController
            visible: root.overlayVisible && !drawingsCanvasActions.visible
            showControls: !root.isRecordingMode
            showStreamControls: true
            smallLayout: activeSpeakerWrapper.smallLayout
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.margins: 12
        }

        WatermarkOverlay {
            anchors.fill: parent
        }

        StreamMenuButton {
            id: menuButton

            streamController: activeSpeakerWrapper.streamController
            available: root.hasStream && (root.streamController.streamType !== Stream.StreamType.AppleTV
                                          || (root.streamController.roomAccess !== null
                                              && root.streamController.roomAccess.userCanKickFromRoom))
            removeModalParent: root.parentWindow
            visible: root.overlayVisible && root.hasStream && !root.isRecordingMode
                     && (root.streamController.streamType !== Stream.StreamType.Participant
                         || root.streamController.streamDirection !== Stream.StreamDirection.Outgoing)
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.margins: 12
        }

        StreamActivityIcons {
            streamController: activeSpeakerWrapper.streamController
            height: 20
            overlayVisible: root.overlayVisible
            anchors.bottom: parent.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.margins: 12
        }
    }

    // In full screen the local user's device buttons stand beside the play bar, and both fade out
    // while the pointer rests.
    RowLayout {
        id: playBarContainer

        property bool inactiveMouse: true
        readonly property bool hasRemoteControlMode: remoteAppInput.canControl || remoteAppInput.hasRemoteControllers
        readonly property bool smallSideMargin: hasRemoteControlMode || root.isRecordingMode
                                                || activeSpeakerWrapper.smallLayout

        function wake() {
            inactiveMouse = false;
            playBarTimer.restart();
        }

        objectName: "playBarContainer"
        anchors.bottom: background.bottom
        anchors.bottomMargin: 30
        anchors.topMargin: 6
        anchors.horizontalCenter: background.horizontalCenter
        anchors.horizontalCenterOffset: !root.isFullScreen && smallSideMargin ? -background.width / 2 + width / 2 + 12 : 0
        spacing: root.isFullScreen ? 30 : 0
        opacity: !activeSpeakerWrapper.isContentStream || (root.isFullScreen && inactiveMouse) ? 0 : 1

        Behavior on opacity {
            NumberAnimation {
                duration: root.isFullScreen && activeSpeakerWrapper.isContentStream ? 250 : 100
                easing.type: Easing.InOutQuad
            }
        }
        Behavior on anchors.horizontalCenterOffset {
            NumberAnimation { duration: 200 }
        }

        Loader {
            id: mainDeviceActionsLoader

            readonly property var deviceController: activeSpeakerWrapper.mainDeviceStateController
            // Untyped: the loaded document's own properties are not known here.
            readonly property var actions: item
            readonly property bool hovered: actions !== null && actions.hovered === true

            objectName: "mainDeviceActionsLoader"
            active: root.isFullScreen && deviceController !== null && !deviceController.isViewOnlyMode
            visible: active
            Layout.alignment: Qt.AlignVCenter
            Layout.preferredHeight: actions !== null ? actions.implicitHeight : 0
            sourceComponent: CVToolbarMainDeviceActions {
                readonly property bool hovered: actionsHover.hovered || isPopupVisible

                controller: mainDeviceActionsLoader.deviceController
                showDropdownMenus: false

                HoverHandler {
                    id: actionsHover
                }
            }
        }

        PlayBar {
            id: playBar

            remoteAppInput: remoteAppInput
            parentWindow: root.parentWindow
            hoverEnabled: true
            showControls: !root.isRecordingMode
            streamController: activeSpeakerWrapper.streamController
            isDrawing: drawingsCanvasActions.visible
            isRecording: root.isRecordingMode
            isSmall: activeSpeakerWrapper.smallLayout
            visible: root.overlayVisible
            Layout.alignment: Qt.AlignVCenter
            Layout.preferredWidth: implicitWidth
            onIsFullScreenChanged: {
                // Entering full screen counts as a move: the bar fades once the pointer has rested.
                if (isFullScreen)
                    playBarContainer.wake();
                root.fullScreenStreamModeChanged(isFullScreen);
            }

            Timer {
                id: playBarTimer

                objectName: "playBarTimer"
                interval: 1500
                onTriggered: {
                    if (root.isFullScreen && activeSpeakerWrapper.isContentStream && !playBar.hovered
                            && !mainDeviceActionsLoader.hovered)
                        playBarContainer.inactiveMouse = true;
                }
            }
        }
    }

    Connections {
        target: activeSpeakerWrapper

        // Full screen is for content streams only.
        function onIsContentStreamChanged() {
            if (!activeSpeakerWrapper.isContentStream && playBar.isFullScreen)
                playBar.isFullScreen = false;
        }
    }
}
