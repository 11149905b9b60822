import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import gui

// One row of a menu: an icon and a label; a left click flips it when it is checkable and reports it.
Control {
    id: root

    property string text: ""
    property url iconSource
    property url iconSourceChecked: iconSource
    property url iconSourceDisabled: iconSource
    property int iconWidth: 16
    property int iconHeight: 16
    property color hoverColor: Qt.rgba(1, 1, 1, 0.12)
    property color textColor: Colors.text_1
    property color iconColor: Colors.text_1
    property bool disabled: false
    property bool checkable: true
    property bool checked: false

    signal clicked(bool checked)

    Layout.fillWidth: true
    implicitWidth: row.implicitWidth
    implicitHeight: 24
    hoverEnabled: true
    opacity: disabled ? 0.6 : 1

    background: Rectangle {
        radius: 3
        color: root.hovered ? root.hoverColor : "transparent"

        Behavior on color {
            ColorAnimation { duration: 150 }
        }
    }

    RowLayout {
        id: row

        height: root.height
        spacing: 0

        Item {
            Layout.preferredWidth: root.iconWidth
            Layout.preferredHeight: root.iconHeight
            Layout.alignment: Qt.AlignVCenter

            CVIcon {
                anchors.centerIn: parent
                size: Math.max(root.iconWidth, root.iconHeight)
                width: root.iconWidth
                height: root.iconHeight
                source: root.disabled ? root.iconSourceDisabled
                        : root.checked ? root.iconSourceChecked : root.iconSource
                colorize: true
                color: root.iconColor
            }
        }

        CVLabel {
            Layout.leftMargin: 9
            Layout.alignment: Qt.AlignVCenter
            text: root.text
            currentFont: Fonts.text_medium_2
            font.pixelSize: Fonts.text_medium_2.pixelSize
            color: root.textColor
            horizontalAlignment: Text.AlignLeft
        }
    }

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton
        cursorShape: Qt.PointingHandCursor
        onClicked: {
            if (!root.disabled && root.checkable)
                root.checked = !root.checked;
            root.clicked(root.checked);
        }
    }
}
