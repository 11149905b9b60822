import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import gui

// Asks for the link of a web application to share into the room.
CVModal {
    id: root

    property string descriptionText: ""
    // What is typed into the link input.
    property string url: ""

    function closeModal() {
        root.url = "";
        root.close();
    }

    confirmButtonText: "STREAM"
    cancelButtonText: "CANCEL"
    showCancelButton: true
    onCancel: root.closeModal()

    modalBody: Component {
        ColumnLayout {
            implicitWidth: 550 - 2 * root.sideMargin
            spacing: 8

            Text {
                text: root.descriptionText
                visible: text !== ""
                font: Fonts.text_regular_2
                color: Colors.background_light_100
                wrapMode: Text.Wrap
                Layout.topMargin: 12
                Layout.fillWidth: true
            }

            Text {
                text: "ACCESS LINK"
                font: Fonts.small_medium
                color: Colors.text_1
            }

            TextField {
                objectName: "remoteAppLinkInput"
                text: root.url
                maximumLength: 80
                selectByMouse: true
                color: Colors.text_1
                Layout.fillWidth: true
                onTextEdited: root.url = text
            }
        }
    }
}
