import QtQuick
import QtQuick.Controls
import gui

// One screen or window of the screen-share dialog: its live thumbnail with its name over it. A click
// selects it; the selected tile carries a white border.
ScreensharePreviewItemController {
    id: root

    implicitWidth: 200
    implicitHeight: 160

    AbstractButton {
        id: button

        objectName: "previewButton"
        anchors.fill: parent
        hoverEnabled: true

        background: Rectangle {
            radius: 3
            border.width: 1
            color: button.hovered ? Colors.background_dark_20 : Colors.background_light_5
            border.color: root.isSelected ? Colors.text_1
                        : button.hovered ? Colors.background_light_20
                        : Colors.background_light_10
        }

        contentItem: Item {
            VideoFrame {
                objectName: "videoFrameController"
                implicitWidth: 192
                implicitHeight: 152
                width: implicitWidth
                height: implicitHeight
                anchors.centerIn: parent
                sourceZOrder: 2

                VideoFrameRenderer {}
            }

            Text {
                objectName: "previewName"
                anchors.fill: parent
                anchors.margins: 8
                text: root.name
                font: Fonts.text_regular_2
                color: Colors.text_1
                elide: Text.ElideRight
                wrapMode: Text.Wrap
            }
        }

        onClicked: root.isSelected = true

        HoverHandler {
            cursorShape: Qt.PointingHandCursor
        }
    }
}
