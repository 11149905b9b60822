import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// A text that underlines itself under the pointer and reports left-button clicks.
Control {
    id: root

    property string text: ""
    property color textColor: "white"

    signal clicked(bool checked)

    hoverEnabled: true
    // The label's natural height: the control sizes its content item, so the label's own height would
    // feed back into the control's and collapse both to 0.
    height: label.implicitHeight

    contentItem: CVLabel {
        id: label

        text: root.text
        font.pixelSize: 12
        font.underline: root.hovered
        color: root.textColor
    }

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        // A Control has no checked state, so the argument is always false.
        onClicked: (mouse) => {
            if (mouse.button === Qt.LeftButton)
                root.clicked(false);
        }
    }

    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }
}
