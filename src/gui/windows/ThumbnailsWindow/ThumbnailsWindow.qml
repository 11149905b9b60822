import QtQuick
import gui

// The scene of the detached strip's window: the strip's actions on top, the strip below. The window
// is moved by pressing its frame and resized at its edges, and keeps its size within what the strip's
// content, the layout and the screen allow.
ThumbnailsViewController {
    id: root

    objectName: "windowController"
    anchors.fill: parent

    function clamp(min, value, max) {
        return Math.min(Math.max(value, min), max);
    }

    function minWindowSize() {
        const screen = root.availableScreenGeometry;
        const content = thumbnailsController.minContentSize;
        return Qt.size(Math.min(screen.width, content.width + 6 + 6),
                       Math.min(screen.height, content.height + 36 + 6));
    }

    function maxWindowSize(minimum) {
        const screen = root.availableScreenGeometry;
        switch (thumbnailsController.thumbnailsLayout) {
        case Thumbnails.ThumbnailsLayout.Horizontal:
            return Qt.size(Math.max(screen.width, minimum.width), Math.min(screen.height, minimum.height));
        case Thumbnails.ThumbnailsLayout.Vertical:
            return Qt.size(Math.min(screen.width, minimum.width), Math.max(screen.height, minimum.height));
        case Thumbnails.ThumbnailsLayout.Grid:
            return Qt.size(Math.max(screen.width, minimum.width), Math.max(screen.height, minimum.height));
        }
        return Qt.size(root.width, root.height);
    }

    // Named apart from the controller's signal `updateWindowSize`: a QML function may not take the
    // name of a signal of its root type. The signal (a change of screen) runs it too.
    function applyWindowSizeRules() {
        const window = root.rootWindow;
        if (!window)
            return;
        const minimum = minWindowSize();
        const maximum = maxWindowSize(minimum);
        window.minimumWidth = minimum.width;
        window.minimumHeight = minimum.height;
        window.maximumWidth = maximum.width;
        window.maximumHeight = maximum.height;
        const ratio = minimum.width / minimum.height;
        const newWidth = Math.min(window.width, Math.max(window.minimumWidth, Math.round(window.height * ratio)));
        const newHeight = Math.min(window.height, Math.max(window.minimumHeight, Math.round(window.width / ratio)));
        const offsetX = newWidth - window.width;
        const offsetY = newHeight - window.height;
        window.width = clamp(window.minimumWidth, newWidth, window.maximumWidth);
        window.height = clamp(window.minimumHeight, newHeight, window.maximumHeight);
        const screen = root.availableScreenGeometry;
        window.x = clamp(screen.x, window.x - offsetX / 2, screen.x + screen.width - window.width);
        window.y = clamp(screen.y, window.y - offsetY / 2, screen.y + screen.height - window.height);
        root.hideWindowStandardButtons();
    }

    onUpdateWindowSize: applyWindowSizeRules()

    Rectangle {
        anchors.fill: parent
        color: Colors.background_theme_light

        MouseArea {
            id: dragArea

            readonly property int scaleAreaSize: 6
            readonly property bool isGrid: thumbnailsController.thumbnailsLayout === Thumbnails.ThumbnailsLayout.Grid
            readonly property var window: root.rootWindow
            readonly property bool canVertical: (window ? window.minimumHeight : 0)
                                                < (window ? window.maximumHeight : 0)
                                                && (isGrid || thumbnailsController.thumbnailsLayout
                                                    === Thumbnails.ThumbnailsLayout.Vertical)
            readonly property bool canHorizontal: (window ? window.minimumWidth : 0)
                                                  < (window ? window.maximumWidth : 0)
                                                  && (isGrid || thumbnailsController.thumbnailsLayout
                                                      === Thumbnails.ThumbnailsLayout.Horizontal)
            readonly property bool isMac: Qt.platform.os === "osx"

            function edgesAt(x, y) {
                let edges = 0;
                if (canHorizontal && x >= width - scaleAreaSize)
                    edges |= Qt.RightEdge;
                if (canHorizontal && x <= scaleAreaSize)
                    edges |= Qt.LeftEdge;
                if (canVertical && y <= scaleAreaSize)
                    edges |= Qt.TopEdge;
                if (canVertical && y >= height - scaleAreaSize)
                    edges |= Qt.BottomEdge;
                return edges;
            }

            function cursorFor(edges) {
                const top = edges & Qt.TopEdge, bottom = edges & Qt.BottomEdge;
                const left = edges & Qt.LeftEdge, right = edges & Qt.RightEdge;
                if ((top && left) || (bottom && right))
                    return Qt.SizeFDiagCursor;
                if ((bottom && left) || (top && right))
                    return Qt.SizeBDiagCursor;
                if (left || right)
                    return Qt.SizeHorCursor;
                if (top || bottom)
                    return Qt.SizeVerCursor;
                return Qt.ArrowCursor;
            }

            anchors.fill: parent
            hoverEnabled: true
            acceptedButtons: Qt.LeftButton

            onPositionChanged: mouse => {
                if (!isMac)
                    cursorShape = cursorFor(edgesAt(mouse.x, mouse.y));
            }
            onPressed: mouse => {
                if (!window)
                    return;
                const edges = edgesAt(mouse.x, mouse.y);
                if (edges !== 0) {
                    if (!isMac)
                        window.startSystemResize(edges);
                } else {
                    window.startSystemMove();
                }
            }
            onReleased: {
                cursorShape = Qt.ArrowCursor;
                root.applyWindowSizeRules();
            }
            onExited: {
                cursorShape = Qt.ArrowCursor;
                root.applyWindowSizeRules();
            }
        }

        ThumbnailsPanelActions {
            isAttached: false
        }
    }

    Rectangle {
        id: container

        anchors.fill: parent
        anchors.topMargin: 36
        anchors.leftMargin: 6
        anchors.rightMargin: 6
        anchors.bottomMargin: 6
        color: Colors.background_theme_light

        Behavior on color {
            ColorAnimation { duration: 100 }
        }

        Thumbnails {
            id: thumbnailsController

            anchors.fill: parent
            spacing: 6
            scrollbarMargin: false
            backgroundColor: container.color
            onMinContentSizeChanged: root.applyWindowSizeRules()
        }
    }
}
