import QtQuick
import QtQuick.Layouts
import gui

// The instructions and the three values of the broadcast-key dialog. The key stays masked until the
// dialog's left action reveals it; each value is copied whole, whatever its box shows.
Rectangle {
    id: root

    property TidelineModalController controller
    property bool isStreamKeyHidden: true
    property string hiddenStreamKey: "************************************"
    property string anchor_css: "'color:#ffffff; text-decoration: underline; font-weight: bold;'"

    component TextLine: ColumnLayout {
        property string text: ""

        spacing: 0

        // Lowers plain text to the line of the rich-text link beside it.
        Item {
            Layout.preferredHeight: 2
        }

        Text {
            Layout.alignment: Qt.AlignBottom
            text: parent.text
            font: Fonts.text_medium_1
            color: Colors.text_1
        }
    }

    component InstructionLine: Flow {
        property string beginning_text: ""
        property string beginning_text_2: ""
        property string anchor_html_middle_text: ""
        property string final_text: ""

        Layout.maximumWidth: 400
        Layout.fillWidth: true

        TextLine {
            text: parent.beginning_text
        }

        TextLine {
            text: parent.beginning_text_2
        }

        Text {
            text: parent.anchor_html_middle_text
            textFormat: Text.RichText
            font.pixelSize: 16
            color: Colors.text_1
            horizontalAlignment: Text.AlignLeft
            verticalAlignment: Text.AlignTop
            onLinkActivated: (link) => Qt.openUrlExternally(link)

            MouseArea {
                anchors.fill: parent
                acceptedButtons: Qt.NoButton
                cursorShape: Qt.PointingHandCursor
            }
        }

        TextLine {
            text: parent.final_text
        }
    }

    component TextBoxLabel: CVLabel {
        currentFont: Fonts.text_medium_1
        font.pixelSize: 14
        color: Colors.background_light_40
    }

    component CopyableTextBox: Rectangle {
        id: box

        property string text
        property bool showCopyButton: true

        signal copied()

        function copy() {
            clipboardEditor.text = box.text;
            clipboardEditor.selectAll();
            clipboardEditor.copy();
            box.copied();
        }

        Layout.fillWidth: true
        Layout.preferredHeight: 42
        border.width: 1
        border.color: Colors.background_light_10
        color: "transparent"
        radius: 3

        RowLayout {
            anchors.fill: parent
            spacing: 0

            Text {
                objectName: "boxText"
                Layout.fillWidth: true
                Layout.leftMargin: 9
                text: box.text
                font: Fonts.text_regular_1
                color: Colors.text_1
                elide: Text.ElideRight
            }

            // Only the clipboard uses it.
            TextEdit {
                id: clipboardEditor

                visible: false
            }

            CVButton {
                objectName: "copyButton"
                Layout.leftMargin: 8
                Layout.rightMargin: 8
                iconSource: IconSources.outline.link
                iconWidth: 22
                iconHeight: 22
                colorNormal: Colors.text_1
                visible: box.showCopyButton
                onClicked: box.copy()
            }
        }
    }

    color: "transparent"

    ColumnLayout {
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.topMargin: 0
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        spacing: 0

        ColumnLayout {
            Layout.topMargin: 15
            Layout.preferredHeight: 110
            Layout.minimumWidth: 500
            Layout.maximumWidth: 500
            Layout.alignment: Qt.AlignHCenter
            Layout.fillWidth: true
            Layout.fillHeight: false
            spacing: 6

            InstructionLine {
                beginning_text: qsTr("Use these keys to tell Tideline which room to stream to.")
            }

            InstructionLine {
                beginning_text: qsTr("Step 1: ")
                anchor_html_middle_text: "<a href='" + (root.controller ? root.controller.downloadPageLink : "")
                                         + "' style=" + root.anchor_css + ">" + qsTr("Download") + "</a>"
                final_text: qsTr(" and install Tideline.")
            }

            InstructionLine {
                beginning_text: qsTr("Step 2: Copy and paste these keys into ")
                beginning_text_2: qsTr("the Settings window in Tideline. To learn how, ")
                anchor_html_middle_text: "<a href='" + (root.controller ? root.controller.streamKeysArticleLink : "")
                                         + "' style=" + root.anchor_css + ">" + qsTr("click here") + "</a>."
            }
        }

        ColumnLayout {
            Layout.topMargin: 30
            Layout.maximumWidth: parent.width
            Layout.fillWidth: true

            TextBoxLabel {
                text: qsTr("Server name")
            }

            CopyableTextBox {
                objectName: "serverNameBox"
                onCopied: root.controller.showCopyToast()
                text: root.controller ? root.controller.serverName : ""
            }
        }

        ColumnLayout {
            Layout.topMargin: 15
            Layout.maximumWidth: parent.width
            Layout.fillWidth: true

            TextBoxLabel {
                text: qsTr("Server room")
            }

            CopyableTextBox {
                objectName: "serverRoomBox"
                onCopied: root.controller.showCopyToast()
                text: root.controller ? root.controller.serverRoom : ""
            }
        }

        ColumnLayout {
            Layout.topMargin: 15
            Layout.maximumWidth: parent.width
            Layout.fillWidth: true

            TextBoxLabel {
                text: qsTr("Stream key")
            }

            CopyableTextBox {
                objectName: "streamKeyBox"
                onCopied: root.controller.showCopyToast()
                text: root.isStreamKeyHidden ? root.hiddenStreamKey : (root.controller ? root.controller.streamKey : "")
                showCopyButton: !root.isStreamKeyHidden
            }
        }
    }
}
