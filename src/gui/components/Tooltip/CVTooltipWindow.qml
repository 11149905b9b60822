import QtQuick
import QtQuick.Window
import gui

// A frameless top-level window showing its content with its top-left corner at a point of an anchor
// item, so that menus and panels can leave the bounds of the anchor's window. It follows the anchor and
// the anchor's window, takes the size of its content plus a margin, and by default hides itself when it
// stops being the active window. It is never kept inside the screen.
Window {
    id: popupWindow

    property bool autoHide: true
    property Item anchorItem: null
    property point anchorOffset: Qt.point(0, 0)
    property var anchorWindow: anchorItem ? anchorItem.Window.window : null
    property alias opened: popupWindow.visible
    property int contentMargin: 8
    default property alias contentData: container.data
    property var contentWidth: 0
    property var contentHeight: 0
    property var windowWidth: contentWidth + contentMargin * 2
    property var windowHeight: contentHeight + contentMargin * 2

    function open() {
        visible = true;
        updatePosition();
        requestActivate();
    }

    function close() {
        visible = false;
    }

    function updatePosition() {
        if (!anchorItem)
            return;
        const globalPoint = anchorItem.mapToGlobal(anchorOffset.x, anchorOffset.y);
        x = globalPoint.x;
        y = globalPoint.y;
    }

    flags: Qt.Tool | Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint
    // A transparent colour gives the window an alpha channel, which X without a compositing manager
    // does not show at all; the content's own background fills the window there.
    color: Qt.platform.os === "linux" ? contentRoot.color : "transparent"
    visible: false
    // Whole numbers, fraction dropped; the window cannot be resized.
    width: Math.trunc(windowWidth)
    minimumWidth: Math.trunc(windowWidth)
    maximumWidth: Math.trunc(windowWidth)
    height: Math.trunc(windowHeight)
    minimumHeight: Math.trunc(windowHeight)
    maximumHeight: Math.trunc(windowHeight)

    // Showing always runs in this order: visible, placed at the anchor, activation requested.
    onVisibleChanged: {
        if (visible)
            open();
        else
            close();
    }
    onActiveChanged: {
        if (!active && autoHide && visible)
            close();
    }
    onActiveFocusItemChanged: {
        if (activeFocusItem === null && autoHide && visible)
            close();
    }
    onAnchorItemChanged: updatePosition()
    onAnchorOffsetChanged: updatePosition()

    Connections {
        target: popupWindow.anchorItem
        enabled: popupWindow.anchorItem !== null

        function onXChanged() { popupWindow.updatePosition(); }
        function onYChanged() { popupWindow.updatePosition(); }
        function onWidthChanged() { popupWindow.updatePosition(); }
        function onHeightChanged() { popupWindow.updatePosition(); }
        function onParentChanged() { popupWindow.updatePosition(); }
    }

    Connections {
        target: popupWindow.anchorWindow
        enabled: popupWindow.anchorWindow !== null

        function onXChanged() { popupWindow.updatePosition(); }
        function onYChanged() { popupWindow.updatePosition(); }
        function onWidthChanged() { popupWindow.updatePosition(); }
        function onHeightChanged() { popupWindow.updatePosition(); }
        function onVisibleChanged() { popupWindow.updatePosition(); }
    }

    Rectangle {
        id: contentRoot

        anchors.fill: parent
        color: Colors.text_2
        border.color: Colors.background_theme_dark_stroke
        border.width: Qt.platform.os === "osx" ? 0 : 1
        radius: Qt.platform.os === "osx" ? 8 : 0

        // The content size is assigned rather than bound, so that content → window size can never
        // form a binding loop. Only the size of the children's rectangle counts, not its offset.
        Item {
            id: container

            x: popupWindow.contentMargin
            y: popupWindow.contentMargin

            function publishContentSize() {
                popupWindow.contentWidth = childrenRect.width;
                popupWindow.contentHeight = childrenRect.height;
            }

            Component.onCompleted: publishContentSize()
            onChildrenRectChanged: publishContentSize()
        }
    }
}
