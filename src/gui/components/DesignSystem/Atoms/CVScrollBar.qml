import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Basic
import gui

// The thin, trackless scroll bar of every scrolling list; its handle shows only while needed and in use.
ScrollBar {
    id: scrollBar

    property var frame
    property bool isScrollBarNeeded: true

    // One animated step per wheel notch, up for a positive vertical delta, down otherwise.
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

    Behavior on position {
        NumberAnimation { duration: 400; easing.type: Easing.OutQuad }
    }

    background: Rectangle {
        visible: false
    }

    contentItem: Rectangle {
        implicitWidth: 4
        implicitHeight: 4
        radius: 30.0
        color: Colors.background_light_10
        // A bar whose content fits stays hidden even when always on.
        visible: !scrollBar.isScrollBarNeeded ? false
               : scrollBar.policy === ScrollBar.AlwaysOn ? true
               : (scrollBar.active || scrollBar.hovered || scrollBar.pressed)
    }
}
