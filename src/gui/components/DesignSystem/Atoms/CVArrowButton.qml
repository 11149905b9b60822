import QtQuick
import gui

// A small arrow pointing along `arrowType` (a CVButtons.Arrow), with an optional larger click area.
CVButton {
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
