import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import gui

// An icon-and-text button of the stream-only bar, with an optional chip beside its label.
Control {
    id: root

    property bool disabled: false
    property bool checkable: false
    property bool checked: false
    property bool pressed: false
    property int iconWidth: 22
    property int iconHeight: 18
    property int radius: 3
    property string text
    property string toolTip: ""
    property string toolTipChecked: toolTip
    property string toolTipDisabled: toolTip
    property url iconSource
    property url iconSourceChecked: iconSource
    property url iconSourceDisabled: iconSource
    property url chipSource: ""
    property double chipAspectRatio: 1.0
    property color checkedColor: "#fc2c03"
    property color hoverBorderColor: "white"
    property color textColor: "white"
    property bool longerTextWidth: false

    signal clicked(bool checked)
    signal pressedEvent()

    hoverEnabled: true
    enabled: !disabled
    implicitWidth: longerTextWidth ? 62 : 55
    implicitHeight: 50
    opacity: disabled ? 0.6 : 1

    background: Rectangle {
        radius: root.radius
        color: root.checked && !root.disabled ? root.checkedColor : "transparent"
        border.color: root.hovered && !root.checked && !root.disabled ? root.hoverBorderColor : "transparent"

        Behavior on color {
            ColorAnimation { duration: 150 }
        }
    }

    contentItem: Item {
        ColumnLayout {
            anchors.centerIn: parent
            spacing: 2

            Item {
                Layout.topMargin: 4
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: root.iconWidth
                Layout.preferredHeight: root.iconHeight

                Image {
                    anchors.fill: parent
                    source: root.disabled ? root.iconSourceDisabled
                                          : root.checked ? root.iconSourceChecked : root.iconSource
                    fillMode: Image.PreserveAspectFit
                    smooth: true
                    sourceSize.width: root.iconWidth
                    sourceSize.height: root.iconHeight
                }
            }

            RowLayout {
                Layout.alignment: Qt.AlignHCenter
                spacing: 2

                // Balances the chip so that the label stays centred.
                Item {
                    visible: chip.visible
                    Layout.preferredWidth: chip.width
                }

                CVLabel {
                    text: root.text
                    color: root.textColor
                    font.pixelSize: 12
                }

                Image {
                    id: chip

                    visible: root.chipSource !== ""
                    source: root.chipSource
                    fillMode: Image.PreserveAspectFit
                    Layout.preferredHeight: 10
                    Layout.preferredWidth: 10 * root.chipAspectRatio
                    width: 10 * root.chipAspectRatio
                }
            }
        }
    }

    ToolTip {
        id: buttonToolTip

        objectName: "buttonToolTip"
        visible: text !== "" && root.hovered && !root.disabled
        text: root.disabled ? root.toolTipDisabled : root.checked ? root.toolTipChecked : root.toolTip
        topPadding: 2
        bottomPadding: 5
        contentItem: CVLabel {
            text: buttonToolTip.text
            color: "white"
            font.pixelSize: 12
        }
        background: Rectangle {
            radius: 3
            color: Qt.rgba(0.2, 0.2, 0.2, 0.8)
            border.width: 0
        }
        enter: Transition {
            NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 150 }
        }
    }

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        acceptedButtons: Qt.LeftButton
        onPressed: {
            root.pressed = true;
            root.pressedEvent();
        }
        onReleased: root.pressed = false
        onClicked: {
            if (root.checkable && !root.disabled)
                root.checked = !root.checked;
            root.clicked(root.checked);
        }
    }
}
