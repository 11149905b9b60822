import QtQuick
import gui

// The input area over a stream's picture. Without control, presses and wheel turns go on to the
// views below and pointer moves to the creator's passthrough; with control, everything over the
// picture goes to the shared application in picture fractions.
RemoteAppInputController {
    id: controller

    // Called with the pointer event of a move while the user has no control.
    property var mousePositionChangePassthrough

    objectName: "remoteAppInputController"

    MouseArea {
        id: pictureArea

        objectName: "remoteAppInputArea"
        width: controller.frameSize.width
        height: controller.frameSize.height
        anchors.centerIn: parent
        hoverEnabled: true
        acceptedButtons: Qt.AllButtons
        propagateComposedEvents: true

        onPositionChanged: mouse => {
            if (!controller.hasControl && typeof controller.mousePositionChangePassthrough === "function") {
                controller.mousePositionChangePassthrough(mouse);
                return;
            }
            controller.mouseMoved(mouse.x / width, mouse.y / height, mouse.flags, mouse.buttons, mouse.modifiers);
        }
        onPressed: mouse => {
            if (!controller.hasControl) {
                mouse.accepted = false;
                return;
            }
            controller.mousePressed(mouse.button, mouse.x / width, mouse.y / height, mouse.flags, mouse.buttons,
                                    mouse.modifiers);
        }
        onReleased: mouse => controller.mouseReleased(mouse.button, mouse.x / width, mouse.y / height, mouse.flags,
                                                      mouse.buttons, mouse.modifiers, mouse.wasHeld)
        onWheel: wheel => {
            if (!controller.hasControl) {
                wheel.accepted = false;
                return;
            }
            controller.scroll(wheel.angleDelta, wheel.pixelDelta, wheel.inverted, wheel.x / width, wheel.y / height,
                              wheel.buttons, wheel.modifiers);
        }
    }
}
