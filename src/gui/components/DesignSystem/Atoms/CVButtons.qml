import QtQuick
import QtQuick.Controls
import ".."
import "internal"

// Holder of the inline button variants (CVButtons.IconButton …); never shown itself.
Item {
    // Clockwise rotation in degrees of a right-pointing arrow.
    enum Arrow {
        Right = 0,
        Left = 180,
        Up = 270,
        Down = 90
    }

    component IconButton: CVButton {}

    component CircleButton: CVButton {
        id: circleButton

        display: AbstractButton.IconOnly
        // The radius is capped at half the shorter side, so a wide button becomes a pill.
        buttonBackground: Rectangle {
            color: Colors.background_dark_100
            width: circleButton.width
            height: circleButton.height
            radius: circleButton.width
        }
    }

    component CloseButton: CVButton {
        textSize: 32
        buttonText: qsTr("×")
        colorActive: Colors.text_9
    }

    component TextButton: TextOnlyButton {}

    component ArrowButton: CVButton {
        id: arrowButton

        property int arrowType: CVButtons.Arrow.Right
        property int clickableWidth: 0
        property int clickableHeight: 0

        colorNormal: colorHovered
        colorActive: colorHovered
        iconSource: IconSources.outline.arrow_right
        iconHeight: 10
        iconWidth: 6
        rotation: arrowType

        // A larger, upright click area around small arrows; its clicks give the button no pressed look.
        MouseArea {
            anchors.centerIn: parent
            width: arrowButton.clickableWidth
            height: arrowButton.clickableHeight
            rotation: -arrowButton.arrowType
            enabled: true
            cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
            onClicked: arrowButton.clicked()
        }
    }
}
