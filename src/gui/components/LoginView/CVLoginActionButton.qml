import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import gui

// The sign-in screens' button: a label (or icon) that gives way to a loading wheel while busy. Hover is
// the mouse area's, so that the button itself never reacts to hover.
Button {
    id: root

    property string iconSource: ""
    property bool isLoading: false
    property bool isHovered: false

    hoverEnabled: false

    background: Rectangle {
        color: root.isHovered ? Colors.background_light_10 : "black"
        border.color: root.isHovered ? Colors.background_light_20 : Colors.background_light_10
        border.width: 1
        radius: 2
    }

    contentItem: StackView {
        initialItem: Item {
            RowLayout {
                anchors.centerIn: parent
                width: parent.width
                spacing: 16

                Item {
                    Layout.fillWidth: true
                }

                CVIcon {
                    Layout.alignment: Qt.AlignVCenter
                    size: 20
                    colorize: true
                    color: root.palette.buttonText
                    source: root.iconSource
                    visible: root.iconSource !== "" && !root.isLoading
                }

                Text {
                    Layout.alignment: Qt.AlignVCenter
                    text: root.text
                    color: root.palette.buttonText
                    font.pixelSize: 16
                    visible: root.text !== "" && !root.isLoading
                }

                Item {
                    Layout.fillWidth: true
                }
            }

            CVLoadingWheel {
                objectName: "loadingWheel"
                width: 20
                height: 20
                visible: root.isLoading
            }
        }
    }

    MouseArea {
        anchors.fill: parent
        enabled: root.enabled
        hoverEnabled: enabled
        cursorShape: Qt.PointingHandCursor
        onClicked: root.clicked()
        onEntered: root.isHovered = true
        onExited: root.isHovered = false
    }
}
