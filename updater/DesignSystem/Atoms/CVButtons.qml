import QtQuick
import QtQuick.Controls
import updater

// The namespace of the button variants (CVButtons.IconButton …) and of the arrow directions, whose
// values turn a right-pointing arrow clockwise by that many degrees. Never shown itself.
Item {
    enum Arrow {
        Right = 0,
        Left = 180,
        Up = 270,
        Down = 90
    }

    component IconButton: CVButton {}

    component CircleButton: CVButton {
        id: button

        display: AbstractButton.IconOnly
        buttonBackground: Rectangle {
            width: button.width
            height: button.height
            radius: button.width
            color: Colors.background_dark_100
        }
    }

    component CloseButton: CVButton {
        textSize: 32
        buttonText: qsTr("×")
        colorActive: Colors.text_9
    }

    // Its body is a document of its own: an inline component whose deferred content item binds to the
    // component crashes the QML engine of Qt 6.4 when the item is created.
    component TextButton: CVTextButton {}

    component ArrowButton: CVButton {
        id: arrowButton

        property int arrowType: CVButtons.Arrow.Right
        // A small arrow is hard to hit: this upright area around its centre takes clicks as well.
        property int clickableWidth: 0
        property int clickableHeight: 0

        colorNormal: colorHovered
        colorActive: colorHovered
        iconSource: IconSources.outline.arrow_right
        iconWidth: 6
        iconHeight: 10
        rotation: arrowType

        MouseArea {
            anchors.centerIn: parent
            width: arrowButton.clickableWidth
            height: arrowButton.clickableHeight
            enabled: true
            cursorShape: arrowButton.enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
            rotation: -arrowButton.arrowType
            onClicked: arrowButton.clicked()
        }
    }
}
