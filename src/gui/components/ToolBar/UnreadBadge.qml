import QtQuick
import gui

// The count of chat messages that came while the chat was closed, at the chat button's top right
// corner. It bounces once each time it appears.
Rectangle {
    id: root

    property int count: 0
    readonly property string label: count > 99 ? "99+" : String(count)

    objectName: "unreadBadge"
    visible: count > 0
    anchors.right: parent.right
    anchors.rightMargin: -4.5
    y: -4.5
    height: 18
    width: count < 10 ? 18 : count <= 99 ? 25 : 32
    radius: 10
    color: Colors.system_warning_4

    Text {
        anchors.centerIn: parent
        text: root.label
        color: Colors.text_1
        font: Fonts.small_medium
    }

    onVisibleChanged: {
        if (visible) {
            bounce.restart();
        } else {
            bounce.stop();
            y = -4.5;
        }
    }

    SequentialAnimation {
        id: bounce

        NumberAnimation { target: root; property: "y"; from: -4.5; to: -18; duration: 300; easing.type: Easing.OutExpo }
        NumberAnimation { target: root; property: "y"; from: -18; to: -4.5; duration: 500; easing.type: Easing.OutBounce }
    }
}
