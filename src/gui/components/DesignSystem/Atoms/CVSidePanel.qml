import QtQuick
import gui

// Framed body of the live room's side panels. It slides the native panel item `controller` (found
// through the context of the document that creates it) in and out whenever `controller.opened` changes.
// The enumerator names the side opposite to the one the panel lives at.
Rectangle {
    id: panel

    enum Way { FromLeft, FromRight }

    property var way: CVSidePanel.Way.FromRight

    anchors.fill: parent
    radius: 6
    color: Colors.background_theme_light
    border.width: 1
    border.color: Colors.background_theme_light_stroke

    states: [
        State {
            name: "opened"
            when: controller.opened
            AnchorChanges {
                target: controller
                anchors.left: panel.way == CVSidePanel.Way.FromLeft ? undefined : controller.parent.left
                anchors.right: panel.way == CVSidePanel.Way.FromLeft ? controller.parent.right : undefined
            }
        },
        State {
            name: "closed"
            when: !controller.opened
            AnchorChanges {
                target: controller
                anchors.left: panel.way == CVSidePanel.Way.FromLeft ? controller.parent.right : undefined
                anchors.right: panel.way == CVSidePanel.Way.FromLeft ? undefined : controller.parent.left
            }
        }
    ]

    transitions: Transition {
        AnchorAnimation { duration: 300; easing.type: Easing.InOutCubic }
    }
}
