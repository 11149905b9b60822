import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import gui

// Asks for the link of a web application to stream into the room. It only collects the link: whoever
// declares it checks the link on `confirm`, decides whether the modal closes and, for a refused link,
// says why in `errorText`, which stays under the link until it is changed.
CVModal {
    id: root

    property string descriptionText: ""
    // The link as typed.
    property string url: ""
    property string errorText: ""

    // Every way out clears the link, so that the next opening starts empty.
    function closeModal() {
        const body = root.bodyItem;
        if (body && typeof body.reset === "function")
            body.reset();
        root.close();
    }

    implicitWidth: 550
    confirmButtonText: "STREAM"
    showCancelButton: true
    cancelButtonText: "CANCEL"
    onCancel: root.closeModal()

    modalBody: Component {
        ColumnLayout {
            function reset() {
                linkInput.text = "";
                linkInput.focus = false;
                root.errorText = "";
            }

            spacing: 5

            Text {
                text: root.descriptionText
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignLeft
                font.family: Fonts.heading_regular_4.family
                font.pixelSize: 16
                lineHeight: 1.5
                color: Colors.text_8
                Layout.topMargin: 10
                Layout.bottomMargin: 5
                Layout.rightMargin: 10
            }

            Text {
                text: "ACCESS LINK"
                font.family: Fonts.heading_regular_7.family
                font.pixelSize: 10
                color: Colors.text_6
                Layout.rightMargin: 10
            }

            Rectangle {
                color: Colors.background_dark_40
                border.width: 1
                border.color: Colors.background_light_20
                radius: 4
                Layout.preferredWidth: 452
                Layout.preferredHeight: 34
                Layout.rightMargin: 10

                TextInput {
                    id: linkInput

                    objectName: "remoteAppUrlInput"
                    anchors.fill: parent
                    anchors.leftMargin: 10
                    anchors.rightMargin: 10
                    clip: true
                    verticalAlignment: TextInput.AlignVCenter
                    font: Fonts.small_medium
                    color: Colors.gradient_4_color_1
                    // Room for any review or share link: a link cut short would open the wrong page.
                    maximumLength: 2048
                    selectByMouse: true
                    onTextChanged: {
                        root.url = text;
                        root.errorText = "";
                    }
                }
            }

            Text {
                objectName: "remoteAppUrlError"
                visible: root.errorText !== ""
                text: root.errorText
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Fonts.text_medium_2
                color: Colors.system_warning_1
                Layout.preferredWidth: 452
                Layout.rightMargin: 10
            }
        }
    }
}
