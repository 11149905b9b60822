import QtQuick
import QtQuick.Controls
import gui

// An icon on a dark disc; the radius is capped at half the shorter side, so a wide button becomes a pill.
CVButton {
    id: circleButton

    display: AbstractButton.IconOnly
    buttonBackground: Rectangle {
        color: Colors.background_dark_100
        width: circleButton.width
        height: circleButton.height
        radius: circleButton.width
    }
}
