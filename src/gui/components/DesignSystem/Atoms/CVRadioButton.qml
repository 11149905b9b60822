import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Basic
import gui

// A radio button that never toggles itself: a click only emits `clicked`, and the view decides what is
// checked. `disabled` greys it and blocks clicks while Qt's `enabled` stays untouched.
RadioButton {
    id: control

    property bool disabled: false
    property color iconColor: disabled ? colorDisabled
                                       : ((mouseArea.pressed && mouseArea.pressedButtons & Qt.LeftButton) || checked) ? colorActive
                                                                         : hovered ? colorHovered : colorNormal
    property var textSize
    property string buttonText: ""
    property color colorNormal: Colors.text_6
    property color colorHovered: Colors.text_9
    property color colorActive: Colors.text_1
    property color colorDisabled: Colors.background_light_20

    text: buttonText
    palette.text: iconColor

    // An undefined size leaves the font's pixel size as it is.
    Binding {
        target: control
        property: "font.pixelSize"
        value: control.textSize
        when: control.textSize !== undefined
        restoreMode: Binding.RestoreBindingOrValue
    }

    indicator: Rectangle {
        implicitWidth: 10
        implicitHeight: 10
        x: control.leftPadding
        y: control.height / 2 - height / 2
        radius: 10
        color: "transparent"
        border.color: control.iconColor

        Rectangle {
            width: 4
            height: 4
            radius: 4
            anchors.centerIn: parent
            color: control.iconColor
            visible: control.checked
        }
    }

    contentItem: Text {
        text: control.text
        textFormat: Text.PlainText
        font: control.font
        color: control.iconColor
        verticalAlignment: Text.AlignVCenter
        opacity: enabled ? 1.0 : 0.3
        leftPadding: control.indicator.width + control.spacing
    }

    // Takes every press, so the base control's own toggling never runs for the mouse; only a left
    // click on a control that is not `disabled` is reported. (Left enabled while `disabled`: a disabled
    // area would let the base control toggle and click by itself.)
    MouseArea {
        id: mouseArea

        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        onClicked: (mouse) => {
            if (mouse.button === Qt.LeftButton && !control.disabled)
                control.clicked();
        }
    }

    HoverHandler {
        enabled: !control.disabled
    }
}
