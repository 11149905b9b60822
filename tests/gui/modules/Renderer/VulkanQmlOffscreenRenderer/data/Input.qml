import QtQuick

// A focus scope, so that the text field keeps the focus the root is given.
FocusScope {
    anchors.fill: parent
    id: root
    property int clicks: 0
    property point pressedAt: Qt.point(-1, -1)
    property int pressedModifiers: 0
    property int pressedButtons: 0
    property point wheelDelta: Qt.point(0, 0)
    property alias hovered: area.containsMouse
    property alias typed: input.text

    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        onClicked: root.clicks += 1
        onPressed: mouse => {
            root.pressedAt = Qt.point(mouse.x, mouse.y);
            root.pressedModifiers = mouse.modifiers;
            root.pressedButtons = mouse.buttons;
        }
        onWheel: wheel => root.wheelDelta = wheel.angleDelta
    }
    TextInput {
        id: input
        x: 10; y: 200; width: 200; height: 30
        focus: true
    }
}
