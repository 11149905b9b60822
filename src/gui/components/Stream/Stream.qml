import QtQuick
import QtQuick.Layouts
import gui

// One stream's tile: the video, the stream's drawings, and over them the overlay (title bar, activity
// icons, play bar, drawing actions, menu button). Grid cells show the overlay while the pointer is over
// any tile of the room and for two seconds after; other tiles show it all the time.
StreamController {
    id: root

    enum StreamDirection { Outgoing, Incoming }
    enum StreamType {
        Participant, Content, AppleTV, DAM, DeckLink, Device, Dummy, Tideline, Lodestar, Elgato, File, NDI,
        RecordingAgent, RemoteApp, Screenshare, URL, WHIP
    }
    enum StreamSize { Small, Regular }

    property bool isAttachedGridView: false
    property bool isDrawMode: false
    property bool isRecordingMode: false
    readonly property bool overlayEnabled: (!isAttachedGridView || stream.mouseOverThumbnail || mouseOverStreams
                                            || streamWindowActions.panelVisible)
                                           && !(isRecordingMode && isAttachedGridView)
    property bool overlayVisible: false
    readonly property int size: width >= 500 ? Stream.StreamSize.Regular : Stream.StreamSize.Small
    readonly property bool smallLayout: size === Stream.StreamSize.Small
    readonly property bool isOwnCamera: streamType === Stream.StreamType.Participant
                                        && streamDirection === Stream.StreamDirection.Outgoing
    readonly property bool menuAvailable: streamType !== Stream.StreamType.AppleTV
                                          || (roomAccess !== null && roomAccess.userCanKickFromRoom)

    function updateOverlay() {
        if (overlayEnabled) {
            overlayHideTimer.stop();
            overlayVisible = true;
        } else {
            overlayHideTimer.restart();
        }
    }

    objectName: "stream"
    width: 213
    height: 160
    z: isDragging ? 1 : 0
    sourceZOrder: isDragging ? 2 : 1
    enableDrawing: isAttachedGridView && isDrawMode

    onOverlayEnabledChanged: updateOverlay()
    Component.onCompleted: updateOverlay()
    onIsDraggingChanged: {
        if (!isDragging)
            root.dragExitedItem(root.streamId, dropArea.draggingSourceId);
    }
    onMouseOverStreamsChanged: {
        // An open name-chip panel keeps every tile's overlay up.
        if (!mouseOverStreams && streamWindowActions.panelVisible)
            overlayKeepTimer.restart();
    }

    // Sets the overlay back on the next turn of the event loop, after the change that cleared it.
    Timer {
        id: overlayKeepTimer

        interval: 0
        onTriggered: root.mouseOverStreams = true
    }

    Timer {
        id: overlayHideTimer

        interval: 2000
        onTriggered: root.overlayVisible = false
    }

    MouseArea {
        id: mouseArea

        anchors.fill: parent
        hoverEnabled: true
        preventStealing: true
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        cursorShape: !root.isDragEnabled ? Qt.ArrowCursor
                     : root.isDragging && pressed ? Qt.ClosedHandCursor : Qt.PointingHandCursor
        drag.target: root.isDragging ? content : null
        drag.axis: root.dragAxis

        function toCanvas(mouse) {
            return mouseArea.mapToItem(drawingsCanvas, mouse.x, mouse.y);
        }

        onPressed: mouse => {
            if (root.isDragEnabled)
                root.isDragging = true;
            if (root.enableDrawing) {
                const point = toCanvas(mouse);
                drawingsCanvas.mousePressed(point.x, point.y, mouse.button);
            }
        }
        onReleased: mouse => {
            if (content.Drag.target)
                content.Drag.drop();
            root.isDragging = false;
            if (root.enableDrawing) {
                const point = toCanvas(mouse);
                drawingsCanvas.mouseReleased(point.x, point.y, mouse.button);
            }
        }
        onPositionChanged: mouse => {
            if (root.enableDrawing) {
                const point = toCanvas(mouse);
                drawingsCanvas.mouseMove(point.x, point.y, mouse.buttons);
            }
        }
        onClicked: root.toggleLockedVideo()

        Item {
            id: content

            objectName: "streamContent"
            anchors.horizontalCenter: root.isDragging ? undefined : parent.horizontalCenter
            anchors.bottom: root.isDragging ? undefined : parent.bottom
            width: mouseArea.width
            height: mouseArea.height
            parent: root.isDragging ? root : mouseArea
            Drag.active: root.isDragging
            Drag.source: root
            Drag.keys: root.isDragEnabled ? ["accepts_drag"] : []
            Drag.hotSpot.x: width / 2
            Drag.hotSpot.y: height / 2

            VideoFrameRenderer {
                backgroundColor: root.backgroundColor
            }

            DrawingsCanvas {
                id: drawingsCanvas

                objectName: "drawingsCanvasController"
                anchors.fill: parent
                visible: root.roomAccess === null || root.roomAccess.isRoomDrawingsEnabled
                actionsEnabled: root.enableDrawing
            }

            Rectangle {
                id: stream

                readonly property bool mouseOverThumbnail: mouseArea.containsMouse || button.hovered
                                                           || button.streamMenu.visible
                                                           || button.localAudioMixer.visible
                                                           || streamWindowActions.participantChip.hovered
                readonly property bool remoteSpeaker: !root.isLocalParticipant && root.isActiveSpeaker

                anchors.fill: parent
                color: root.videoDisplayEnabled ? "transparent" : "#313131"
                border.color: remoteSpeaker ? Colors.background_light_80 : Colors.background_theme_light
                border.width: remoteSpeaker && root.borderWidth === 0 ? 4 : root.borderWidth
                radius: 0

                onMouseOverThumbnailChanged: root.mouseOverStreams = mouseOverThumbnail

                StreamInitials {
                    objectName: "initials"
                    groundVisible: false
                    streamController: root
                }

                StreamDebugOverlay {
                    anchors.fill: parent
                    streamController: root
                }

                WatermarkOverlay {
                    anchors.fill: parent
                    anchors.margins: stream.border.width
                    clip: true
                }

                DrawingsCanvasActions {
                    id: drawingsCanvasActions

                    controller: drawingsCanvas
                    streamContainer: root
                    overlayVisible: root.overlayVisible
                    anchors.top: parent.top
                    anchors.topMargin: root.smallLayout ? 12 : 30
                    x: root.smallLayout ? 12 : (parent.width - width) / 2
                }

                RemoteAppInput {
                    id: remoteAppInput

                    anchors.fill: parent
                    streamController: root
                    mousePositionChangePassthrough: mouse => {}
                }

                StreamTitleBar {
                    id: streamWindowActions

                    visible: !root.isPoppedOut && !drawingsCanvasActions.visible
                             && (root.isRecordingMode || root.overlayVisible)
                    showControls: !root.isRecordingMode
                    showStreamControls: root.isAttachedGridView && !root.isRecordingMode
                    smallLayout: root.smallLayout
                    isThumbnail: true
                    streamController: root
                    anchors.top: parent.top
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.margins: 12
                }

                RowLayout {
                    id: playBarContainer

                    readonly property bool remoteAppCondition: remoteAppInput.canControl
                                                               || remoteAppInput.hasRemoteControllers
                    readonly property bool contentCondition: root.isContentStream
                    readonly property bool layoutCondition: (root.overlayVisible || root.isRecordingMode)
                                                            && root.isAttachedGridView
                    // The bar keeps to the bottom-left corner where it is small or stands alone.
                    readonly property bool leftAligned: root.smallLayout || root.isRecordingMode

                    clip: true
                    anchors.left: parent.left
                    anchors.bottom: parent.bottom
                    anchors.right: root.isRecordingMode || remoteAppCondition || root.smallLayout ? undefined
                                                                                                 : parent.right
                    anchors.bottomMargin: (root.smallLayout && !remoteAppCondition) || root.isRecordingMode ? 12 : 30
                    anchors.leftMargin: leftAligned ? 12 : 0

                    PlayBar {
                        streamController: root
                        remoteAppInput: remoteAppInput
                        parentWindow: root.parentWindow
                        isDrawing: drawingsCanvasActions.visible
                        isSmall: root.smallLayout
                        isRecording: root.isRecordingMode
                        visible: (playBarContainer.remoteAppCondition || playBarContainer.contentCondition)
                                 && playBarContainer.layoutCondition
                        Layout.preferredWidth: implicitWidth
                        Layout.alignment: playBarContainer.leftAligned ? Qt.AlignLeft | Qt.AlignVCenter
                                                                       : Qt.AlignCenter
                    }
                }

                StreamActivityIcons {
                    streamController: root
                    height: 20
                    overlayVisible: root.overlayVisible
                    visible: !(root.isRecordingMode && root.isAttachedGridView)
                    anchors.bottom: parent.bottom
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.margins: 6
                }

                Item {
                    objectName: "dragHint"
                    anchors.centerIn: parent
                    visible: !root.isAttachedGridView && stream.mouseOverThumbnail && root.isDragEnabled
                             && !root.isDragging

                    Column {
                        anchors.centerIn: parent
                        spacing: 0

                        StreamIcon {
                            anchors.horizontalCenter: parent.horizontalCenter
                            backgroundColor: Colors.background_dark_100
                            iconSource: IconSources.outline.expand
                            size: 42
                            padding: 10
                        }

                        CVLabel {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: qsTr("Drag to reposition")
                            currentFont: Fonts.text_medium_2
                            font.pixelSize: Fonts.text_medium_2.pixelSize
                            color: Colors.text_8
                        }
                    }
                }

                StreamMenuButton {
                    id: button

                    streamController: root
                    available: root.menuAvailable
                    removeModalParent: root.parentWindow
                    visible: stream.mouseOverThumbnail && !root.isOwnCamera && !root.isRecordingMode
                    anchors.top: parent.top
                    anchors.right: parent.right
                    anchors.margins: 12
                }
            }

            Item {
                objectName: "connectionIssueIcon"
                anchors.centerIn: parent
                width: 64
                height: 64
                visible: root.hasConnectionIssues

                CVIcon {
                    anchors.fill: parent
                    size: 64
                    source: IconSources.filled.warning
                    colorize: true
                    color: Colors.system_error_3
                }
            }
        }

        DropArea {
            id: dropArea

            property string draggingSourceId: ""

            anchors.fill: parent
            anchors.margins: 10
            keys: ["accepts_drag"]
            enabled: root.isDragEnabled
            onEntered: drag => {
                draggingSourceId = drag.source.streamId;
                root.dragEnteredItem(root.streamId, draggingSourceId);
            }
            onDropped: drop => {
                draggingSourceId = drop.source.streamId;
                root.dragExitedItem(root.streamId, draggingSourceId);
            }
        }
    }
}
