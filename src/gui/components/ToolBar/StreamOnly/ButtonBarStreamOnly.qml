import QtQuick
import gui

// The button bar over the stream-only view's video: the tool bar's controller and the play bar. It
// hides itself a while after the pointer last moved.
Item {
    id: root

    property bool isHidden: false

    function resetHideTimer() {
        root.isHidden = false;
        hideTimer.restart();
    }

    ToolBarController {
        objectName: "toolBarController"
        anchors.fill: parent
        visible: !root.isHidden
    }

    PlayBar {
        anchors.fill: parent
        visible: !root.isHidden
    }

    Timer {
        id: hideTimer

        interval: 3000
        running: true
        onTriggered: root.isHidden = true
    }
}
