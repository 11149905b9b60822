import QtQuick
import QtQuick.Controls.Basic
import updater

// A thin scroll bar without a track that lives inside the item it scrolls; its handle shows only while
// the bar is in use.
ScrollBar {
    id: scrollBar

    property var frame
    property bool isScrollBarNeeded: true

    // One step per wheel event whatever its size: back for a positive vertical delta, on otherwise.
    function scrollElements(wheel) {
        scrollBar.active = true;
        if (wheel.angleDelta.y > 0) {
            scrollBar.decrease();
            return;
        }
        scrollBar.increase();
    }

    parent: frame
    policy: ScrollBar.AsNeeded

    anchors.top: vertical && parent ? parent.top : undefined
    anchors.right: parent ? parent.right : undefined
    anchors.left: !vertical && parent ? parent.left : undefined
    anchors.bottom: parent ? parent.bottom : undefined
    anchors.rightMargin: vertical ? 0 : 27
    anchors.leftMargin: vertical ? 0 : 27

    background: Rectangle {
        visible: false
    }

    contentItem: Rectangle {
        implicitWidth: 4
        implicitHeight: 4
        radius: 30.0
        color: Colors.background_light_10
        visible: (scrollBar.active || scrollBar.hovered || scrollBar.pressed) && scrollBar.isScrollBarNeeded
    }
}
