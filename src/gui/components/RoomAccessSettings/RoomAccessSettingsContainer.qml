import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import gui

// The room access pop-up's frame: a draggable card over the whole parent with the title, a close
// button and the panel. A click beside the card or on the close button asks for the pop-up's removal.
CVBackdrop {
    id: root

    objectName: "roomAccessPopup"
    onClose: panel.RoomAccessPopupDeleted()

    Rectangle {
        id: card

        objectName: "roomAccessCard"
        width: 468
        height: content.implicitHeight + 10
        // Computed rather than anchored, so that the drag handler can move the card.
        x: (root.width - width) / 2
        y: (root.height - height) / 2
        color: Colors.background_theme_dark
        radius: 6

        CVDragHandler {}

        ColumnLayout {
            id: content

            width: parent.width
            spacing: 15

            RowLayout {
                Layout.topMargin: 5
                Layout.preferredHeight: 36
                Layout.fillWidth: true
                spacing: 0

                Text {
                    Layout.leftMargin: 10
                    Layout.rightMargin: 10
                    text: qsTr("Room access")
                    textFormat: Text.PlainText
                    font: Fonts.text_medium_1
                    color: Colors.text_1
                }

                Item { Layout.fillWidth: true }

                CVButton {
                    objectName: "closeButton"
                    iconWidth: 16
                    iconHeight: 16
                    iconSource: IconSources.filled.close_window
                    onClicked: panel.RoomAccessPopupDeleted()
                }
            }

            RoomAccessSettings {
                id: panel

                Layout.topMargin: 5
            }
        }
    }
}
