import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Basic
import gui

// On/off switch: the knob slides right and turns white when checked. No disabled look of its own.
Switch {
    id: control

    indicator: Rectangle {
        id: toggleBackground

        implicitWidth: 19.13
        implicitHeight: 12.13
        x: control.leftPadding
        y: control.height / 2 - height / 2
        radius: 40
        color: Colors.background_light_20

        Rectangle {
            id: togglePointer

            width: 8.13
            height: 8.13
            radius: 1000
            x: 2
            anchors.verticalCenter: parent.verticalCenter
            color: Colors.text_5

            states: State {
                name: "moved"
                when: control.checked
                PropertyChanges {
                    target: togglePointer
                    x: toggleBackground.width - togglePointer.width - 2
                    color: Colors.text_1
                }
            }

            transitions: Transition {
                NumberAnimation { properties: "x"; easing.type: Easing.InOutQuad }
                ColorAnimation { properties: "color"; easing.type: Easing.InOutQuad }
            }
        }
    }
}
