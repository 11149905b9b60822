import QtQuick
import gui

// The frame of a secondary window: a rounded background with an optional border and title bar. Its
// background moves and resizes the window; the hosted content item lives in "backgroundContent".
ModalWindowContainer {
    id: root

    property bool wasDragged: false
    property color backgroundColor: Colors.text_2

    anchors.fill: parent

    Rectangle {
        anchors.fill: parent
        color: root.backgroundColor
        radius: 8
        border.width: Qt.platform.os === "osx" ? 0 : 1
        border.color: Colors.background_theme_dark_stroke

        MouseArea {
            id: windowDragArea

            // Width of the band along each edge in which a drag resizes the window.
            readonly property int scaleAreaSize: 12
            readonly property bool isMac: Qt.platform.os === "osx"
            // Set when a press has started a system move or resize; a press starts at most one.
            property bool operationStarted: false

            function edgesAt(x, y) {
                const window = root.rootWindow;
                const horizontal = window ? window.minimumWidth < window.maximumWidth : false;
                const vertical = window ? window.minimumHeight < window.maximumHeight : false;
                let edges = 0;
                if (horizontal && x < scaleAreaSize)
                    edges |= Qt.LeftEdge;
                if (horizontal && x >= width - scaleAreaSize)
                    edges |= Qt.RightEdge;
                if (vertical && y < scaleAreaSize)
                    edges |= Qt.TopEdge;
                if (vertical && y >= height - scaleAreaSize)
                    edges |= Qt.BottomEdge;
                return edges;
            }

            function cursorFor(edges) {
                if (!root.resizeEnabled)
                    return Qt.ArrowCursor;
                const left = (edges & Qt.LeftEdge) !== 0;
                const right = (edges & Qt.RightEdge) !== 0;
                const top = (edges & Qt.TopEdge) !== 0;
                const bottom = (edges & Qt.BottomEdge) !== 0;
                if ((top && left) || (bottom && right))
                    return Qt.SizeFDiagCursor;
                if ((bottom && left) || (top && right))
                    return Qt.SizeBDiagCursor;
                if (top || bottom)
                    return Qt.SizeVerCursor;
                if (left || right)
                    return Qt.SizeHorCursor;
                return Qt.ArrowCursor;
            }

            anchors.fill: parent
            hoverEnabled: true
            acceptedButtons: Qt.LeftButton
            enabled: root.dragEnabled

            onPressed: (mouse) => {
                if (!isMac)
                    return;
                root.wasDragged = true;
                if (edgesAt(mouse.x, mouse.y) === 0 && root.rootWindow)
                    root.rootWindow.startSystemMove();
            }

            onPositionChanged: (mouse) => {
                if (isMac)
                    return;
                const edges = edgesAt(mouse.x, mouse.y);
                cursorShape = cursorFor(edges);
                if (!(mouse.buttons & Qt.LeftButton) || operationStarted)
                    return;
                root.wasDragged = true;
                if (!root.rootWindow)
                    return;
                if (edges !== 0) {
                    if (root.resizeEnabled) {
                        operationStarted = true;
                        root.rootWindow.startSystemResize(edges);
                    }
                } else {
                    operationStarted = true;
                    root.rootWindow.startSystemMove();
                }
            }

            onReleased: operationStarted = false
        }

        ModalTitleBar {
            id: titleBar
            windowController: root
            visible: root.titleBarEnabled
        }

        Item {
            objectName: "backgroundContent"

            readonly property int margin: root.addBorders ? 9 : 0

            anchors.fill: parent
            anchors.leftMargin: margin
            anchors.rightMargin: margin
            anchors.bottomMargin: margin
            anchors.topMargin: titleBar.visible ? titleBar.height + margin : margin
        }
    }
}
