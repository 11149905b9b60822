import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import QtQuick.Controls.Material
import gui

// Why the room cannot be opened, and the way back.
RoomAccessErrorViewController {
    id: controller

    anchors.fill: parent

    LandingView {
        anchors.fill: parent

        headerContent: Component {
            CVLabel {
                objectName: "errorTitle"
                text: controller.title
                color: Colors.text_1
                currentFont: Fonts.display_regular_3
                font: Fonts.display_regular_3
                horizontalAlignment: Text.AlignLeft
            }
        }

        bodyContent: Component {
            ColumnLayout {
                width: parent.width
                spacing: 32

                CVLabel {
                    objectName: "errorMessage"
                    Layout.fillWidth: true
                    text: controller.message
                    wrapMode: Text.Wrap
                    color: Colors.text_6
                    currentFont: Fonts.heading_regular_6
                    font: Fonts.heading_regular_6
                    horizontalAlignment: Text.AlignLeft
                }

                RowLayout {
                    spacing: 32

                    CVActionButton {
                        objectName: "okButton"
                        actionText: qsTr("OK")
                        font: Fonts.small_medium
                        onClicked: controller.cancel()
                    }
                }
            }
        }
    }
}
