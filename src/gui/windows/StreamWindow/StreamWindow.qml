import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import gui

// The whole client area of a pop-out stream window. The strip above the stream and the thin margins
// around it are the frameless window's frame; the window places the stream's tile in
// "streamContainer". Title bar, window buttons and play bar fade out while the mouse rests.
StreamWindowController {
    id: root

    readonly property var hostWindow: rootWindow
    property var mainDeviceStateController: hostWindow ? hostWindow.mainDeviceStateController : null
    property bool inactiveMouse: false

    objectName: "streamWindowController"
    anchors.fill: parent

    state: inactiveMouse ? "OVERLAYHIDDEN" : "OVERLAYVISIBLE"
    states: [
        State {
            name: "OVERLAYVISIBLE"
            PropertyChanges { target: playBar; opacity: 1 }
            PropertyChanges { target: topPanelActions; opacity: 1 }
            PropertyChanges { target: actionBar; opacity: 1 }
            PropertyChanges { target: actionBarBackground; opacity: 1 }
        },
        State {
            name: "OVERLAYHIDDEN"
            PropertyChanges { target: playBar; opacity: 0 }
            PropertyChanges { target: topPanelActions; opacity: 0 }
            PropertyChanges { target: actionBar; opacity: 0 }
            PropertyChanges { target: actionBarBackground; opacity: 0 }
        }
    ]
    transitions: Transition {
        NumberAnimation { property: "opacity"; duration: 500; easing.type: Easing.InOutQuad }
    }

    function restartOverlayTimer() {
        playBarTimer.restart();
    }

    // The overlays stay while the pointer rests on one of them or on a panel they opened.
    function overlaysHovered() {
        return playBar.hovered || actionBar.hovered || actionBar.panelVisible
                || (mainStreamActionsLoader.item !== null && mainStreamActionsLoader.hovered);
    }

    onInactiveMouseChanged: {
        playBarContainer.opacity = inactiveMouse ? 0 : 1;
        restartOverlayTimer();
    }

    onFullScreenChanged: {
        topPanel.adjustFullscreenUI(isFullScreen);
        inactiveMouse = false;
        restartOverlayTimer();
    }

    Component.onCompleted: playBarTimer.start()

    Timer {
        id: playBarTimer
        objectName: "playBarTimer"
        interval: 1500
        repeat: false
        onTriggered: {
            if (!root.overlaysHovered())
                root.inactiveMouse = true;
        }
    }

    Rectangle {
        id: topPanel

        readonly property int edgeZone: 12

        // Anchors change by script in this order: a centre anchor is cleared before left and right
        // are set, left and right before a centre anchor is set.
        function adjustFullscreenUI(fullscreen) {
            playBar.isFullScreen = fullscreen;
            if (fullscreen) {
                playBarContainer.width = 820;
                actionBar.anchors.top = streamContainer.top;
                actionBar.anchors.left = undefined;
                actionBar.anchors.right = undefined;
                actionBar.anchors.rightMargin = 0;
                actionBar.anchors.horizontalCenter = streamContainer.horizontalCenter;
                actionBar.width = 400;
                topPanelActions.anchors.top = streamContainer.top;
                topPanelActions.anchors.left = undefined;
                topPanelActions.anchors.right = undefined;
                topPanelActions.anchors.horizontalCenter = streamContainer.horizontalCenter;
                topPanelActions.width = 400;
            } else {
                playBarContainer.width = undefined;
                topPanelActions.width = undefined;
                topPanelActions.anchors.horizontalCenter = undefined;
                topPanelActions.anchors.top = topPanel.top;
                topPanelActions.anchors.left = topPanel.left;
                topPanelActions.anchors.right = topPanel.right;
                actionBar.anchors.horizontalCenter = undefined;
                actionBar.anchors.top = streamContainer.top;
                actionBar.anchors.left = streamContainer.left;
                actionBar.anchors.right = streamContainer.right;
                actionBar.anchors.rightMargin = 0;
                actionBar.width = undefined;
            }
            repositionTimer.restart();
        }

        anchors.fill: parent
        color: Colors.background_theme_light

        Component.onCompleted: adjustFullscreenUI(root.isFullScreen)

        // The title bar's open panel moves once the new layout has been applied.
        Timer {
            id: repositionTimer
            interval: 0
            onTriggered: actionBar.repositionDetachedPanels()
        }

        MouseArea {
            id: windowDragArea
            objectName: "windowDragArea"

            // Set when a move or resize has started, until the button is released.
            property bool started: false
            readonly property var hostWindow: root.hostWindow

            // Read at each use: the window's states have no change signals to bind to.
            function framed() {
                return hostWindow !== null && !hostWindow.isMaximized && !hostWindow.isFullScreen;
            }

            function edgesAt(x, y) {
                const w = hostWindow;
                const vertical = w !== null && (w.minimumHeight || 0) < (w.maximumHeight || 0);
                const horizontal = w !== null && (w.minimumWidth || 0) < (w.maximumWidth || 0);
                let edges = 0;
                if (vertical && y <= topPanel.edgeZone)
                    edges |= Qt.TopEdge;
                if (vertical && y >= height - topPanel.edgeZone)
                    edges |= Qt.BottomEdge;
                if (horizontal && x <= topPanel.edgeZone)
                    edges |= Qt.LeftEdge;
                if (horizontal && x >= width - topPanel.edgeZone)
                    edges |= Qt.RightEdge;
                return edges;
            }

            function cursorFor(edges) {
                if (!framed())
                    return Qt.ArrowCursor;
                let shape = Qt.ArrowCursor;
                if (edges & (Qt.LeftEdge | Qt.RightEdge))
                    shape = Qt.SizeHorCursor;
                if (edges & (Qt.TopEdge | Qt.BottomEdge))
                    shape = Qt.SizeVerCursor;
                if (((edges & Qt.TopEdge) && (edges & Qt.LeftEdge)) || ((edges & Qt.BottomEdge) && (edges & Qt.RightEdge)))
                    shape = Qt.SizeFDiagCursor;
                if (((edges & Qt.BottomEdge) && (edges & Qt.LeftEdge)) || ((edges & Qt.TopEdge) && (edges & Qt.RightEdge)))
                    shape = Qt.SizeBDiagCursor;
                return shape;
            }

            anchors.fill: parent
            hoverEnabled: true
            acceptedButtons: Qt.LeftButton

            onPositionChanged: mouse => {
                const edges = edgesAt(mouse.x, mouse.y);
                cursorShape = cursorFor(edges);
                if (!(mouse.buttons & Qt.LeftButton) || started || hostWindow === null)
                    return;
                const normal = framed();
                if (edges !== 0) {
                    // An edge of a maximised or full-screen window starts nothing.
                    if (normal) {
                        started = true;
                        hostWindow.startSystemResize(edges);
                    }
                    return;
                }
                started = true;
                if (!normal)
                    hostWindow.restoreToMouse(mouse.x, mouse.y);
                hostWindow.startSystemMove();
            }
            onReleased: started = false
            onCanceled: started = false
        }

        Rectangle {
            id: streamContainer

            readonly property bool fullScreenLayout: playBar.isFullScreen

            objectName: "streamContainer"
            anchors.fill: parent
            anchors.topMargin: fullScreenLayout ? 0 : 36
            anchors.leftMargin: fullScreenLayout ? 0 : 6
            anchors.rightMargin: fullScreenLayout ? 0 : 6
            anchors.bottomMargin: fullScreenLayout ? 0 : 6
            color: Colors.background_theme_light

            Behavior on color {
                ColorAnimation { duration: 100 }
            }
        }

        RemoteAppInput {
            id: remoteAppInput

            anchors.fill: streamContainer
            streamController: root.streamController
        }

        CVHoverHandler {
            id: hoverHandler

            property point lastPosition: Qt.point(-1, -1)

            enabled: true
            onMouseMoved: mouse => {
                if (mouse.x === lastPosition.x && mouse.y === lastPosition.y)
                    return;
                lastPosition = mouse;
                root.inactiveMouse = false;
                root.restartOverlayTimer();
            }
        }

        Rectangle {
            id: actionBarBackground
            anchors.fill: actionBar
            color: Colors.background_theme_light
            radius: 3
            visible: playBar.visible && root.isFullScreen
        }

        StreamTitleBar {
            id: actionBar
            objectName: "actionBar"
            hoverEnabled: true
            isAttached: false
            streamController: root.streamController
            showControls: true
            showStreamControls: true
            smallLayout: false
            anchors.top: streamContainer.top
            anchors.topMargin: playBar.isFullScreen ? 0 : 12
            anchors.left: streamContainer.left
            anchors.leftMargin: 12
            anchors.right: streamContainer.right
        }

        RowLayout {
            id: topPanelActions

            spacing: 0
            height: 16
            anchors.top: topPanel.top
            anchors.topMargin: 4
            anchors.left: topPanel.left
            anchors.right: topPanel.right
            anchors.rightMargin: 4

            Item {
                Layout.fillWidth: true
            }

            CVButton {
                id: minimizeButton
                objectName: "minimizeButton"
                display: AbstractButton.IconOnly
                noPadding: true
                iconSource: IconSources.outline.minus
                iconWidth: 16
                iconHeight: 5
                onClicked: {
                    if (root.hostWindow)
                        root.hostWindow.minimize();
                }
            }

            CVButton {
                id: maximizeButton
                objectName: "maximizeButton"
                display: AbstractButton.IconOnly
                noPadding: true
                iconSource: IconSources.outline.maximize
                iconSize: 16
                // In full screen the button leaves full screen; it never maximises from there.
                onClicked: {
                    const w = root.hostWindow;
                    if (!w)
                        return;
                    if (w.isFullScreen)
                        w.isFullScreen = false;
                    else
                        w.isMaximized = !w.isMaximized;
                }
            }

            CVButton {
                id: popInButton
                objectName: "popInButton"
                display: AbstractButton.IconOnly
                noPadding: true
                iconSource: root.streamController && !root.streamController.isPoppedOut
                            ? IconSources.filled.send_to : IconSources.filled.pop_in
                iconSize: 16
                onClicked: {
                    if (root.streamController)
                        root.streamController.togglePoppedOut();
                }
            }
        }

        RowLayout {
            id: playBarContainer
            objectName: "playBarContainer"

            readonly property bool fullScreenLayout: playBar.isFullScreen

            anchors.bottom: streamContainer.bottom
            anchors.bottomMargin: fullScreenLayout ? 100 : 30
            anchors.topMargin: 6
            anchors.horizontalCenter: streamContainer.horizontalCenter
            spacing: fullScreenLayout ? 30 : 0

            Behavior on opacity {
                NumberAnimation { duration: 250 }
            }

            Loader {
                id: mainStreamActionsLoader

                // Untyped: the loaded document's own properties are not known here.
                readonly property var actions: item
                readonly property bool hovered: actions !== null
                                                && (actionsHover.hovered || actions.isPopupVisible === true)

                visible: active
                active: playBarContainer.fullScreenLayout && root.mainDeviceStateController !== null
                        && !root.mainDeviceStateController.isViewOnlyMode
                source: active ? "qrc:/corvanta/gui/components/ToolBar/CVToolbarMainDeviceActions.qml" : ""
                opacity: playBarContainer.opacity
                Layout.fillHeight: true

                HoverHandler {
                    id: actionsHover
                }

                Binding {
                    target: mainStreamActionsLoader.item
                    property: "controller"
                    value: root.mainDeviceStateController
                    when: mainStreamActionsLoader.item !== null
                }
                Binding {
                    target: mainStreamActionsLoader.item
                    property: "showDropdownMenus"
                    value: false
                    when: mainStreamActionsLoader.item !== null
                }
            }

            PlayBar {
                id: playBar
                objectName: "windowPlayBarController"
                parentWindow: root
                hoverEnabled: true
                streamController: root.streamController
                remoteAppInput: remoteAppInput
                Layout.alignment: Qt.AlignVCenter
            }
        }
    }
}
