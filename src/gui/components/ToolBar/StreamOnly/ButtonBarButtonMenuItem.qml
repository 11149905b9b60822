import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import gui

// One entry of a ButtonBarButtonMenu: an icon and a left-aligned label.
Control {
    id: root

    property string text
    property url iconSource
    property url iconSourceChecked: iconSource
    property url iconSourceDisabled: iconSource
    property int iconWidth: 22
    property int iconHeight: 18
    property color checkedColor: "#fc2c03"
    property color hoverColor: Qt.rgba(1, 1, 1, 0.12)
    property color textColor: "white"
    property bool disabled: false
    property bool checkable: false
    property bool checked: false
    property bool pressed: false

    signal clicked(bool checked)

    hoverEnabled: true
    implicitHeight: 40
    implicitWidth: contentItem.implicitWidth
    Layout.fillWidth: true
    opacity: disabled ? 0.6 : 1

    background: Rectangle {
        radius: 4
        border.width: 0
        color: root.hovered ? root.hoverColor : "transparent"

        Behavior on color {
            ColorAnimation { duration: 150 }
        }
    }

    contentItem: RowLayout {
        spacing: 0

        Image {
            Layout.leftMargin: 16
            Layout.preferredWidth: root.iconWidth
            Layout.preferredHeight: root.iconHeight
            source: root.disabled ? root.iconSourceDisabled : root.checked ? root.iconSourceChecked : root.iconSource
            fillMode: Image.PreserveAspectFit
            sourceSize.width: root.iconWidth
            sourceSize.height: root.iconHeight
        }

        CVLabel {
            Layout.leftMargin: 16
            text: root.text
            color: root.textColor
            font.pixelSize: 12
            horizontalAlignment: Text.AlignLeft
        }

        Item {
            Layout.leftMargin: 16
        }
    }

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onPressed: root.pressed = true
        onReleased: root.pressed = false
        onClicked: mouse => {
            if (mouse.button !== Qt.LeftButton)
                return;
            if (root.checkable && !root.disabled)
                root.checked = !root.checked;
            root.clicked(root.checked);
        }
    }
}
