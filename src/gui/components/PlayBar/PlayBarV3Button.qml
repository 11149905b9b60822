import QtQuick
import QtQuick.Controls
import gui

// The compact play bar's small icon button with a tool tip. `disabled` only changes the look and the
// cursor: a click is still reported, and its users decide what a disabled click does.
Control {
    id: button

    property int iconPadding: 2
    property string text: ""
    property string toolTip: ""
    property string toolTipChecked: toolTip
    property string toolTipDisabled: toolTip
    property url iconSource
    property url iconSourceChecked: iconSource
    property url iconSourceDisabled: iconSource
    property bool disabled: false
    property bool checkable: false
    property bool checked: false
    property bool pressed: false

    signal clicked(bool checked)

    width: 55
    height: 50
    hoverEnabled: true
    opacity: disabled ? 0.6 : 1

    Column {
        anchors.centerIn: parent
        spacing: 2

        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            width: button.width - 2 * button.iconPadding
            height: button.height - 2 * button.iconPadding
            fillMode: Image.PreserveAspectFit
            smooth: true
            source: button.disabled ? button.iconSourceDisabled
                  : button.checked ? button.iconSourceChecked : button.iconSource
        }
        CVLabel {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: button.text !== ""
            text: button.text
            font.pixelSize: 12
        }
    }

    MouseArea {
        id: mouseArea
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: button.disabled ? Qt.ArrowCursor : Qt.PointingHandCursor
        onPressed: button.pressed = true
        onReleased: button.pressed = false
        onCanceled: button.pressed = false
        onClicked: {
            if (!button.disabled && button.checkable)
                button.checked = !button.checked;
            button.clicked(button.checked);
        }
    }

    PlayBarToolTip {
        visible: text !== "" && mouseArea.containsMouse
        text: button.disabled ? button.toolTipDisabled : button.checked ? button.toolTipChecked : button.toolTip
    }
}
