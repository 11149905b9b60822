import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import gui

// Join a room by pasting its link: a button that turns into a field with a close and an arrow button.
// The component checks nothing and opens nothing; it hands the text, as typed, to the caller's
// `onOpenLink` function (an ordinary property holding a function, not a signal handler).
RowLayout {
    id: root

    property var buttonText: "Join with room link"
    property var placeholderText: "Paste link here"
    property var onOpenLink

    spacing: 0

    CVActionButton {
        id: joinButton

        Layout.alignment: Qt.AlignHCenter
        Layout.preferredWidth: 140
        Layout.preferredHeight: linkField.height
        actionText: root.buttonText
        font: Fonts.small_medium
        textColor: hovered ? Colors.text_2 : Colors.text_1
        buttonBackground: Rectangle {
            border.width: 2
            border.color: Colors.text_1
            color: joinButton.hovered ? Colors.text_1 : Colors.transparent
        }
        onClicked: {
            joinButton.visible = false;
            linkField.visible = true;
        }
    }

    CVFloatingLabel {
        id: linkField

        visible: false
        Layout.fillWidth: true
        placehoder: root.placeholderText
        textInputObjectName: "joinRoomLinkInput"
        maximumLength: 200
        onAccepted: root.onOpenLink.call(root, linkField.text)

        accessoryView: RowLayout {
            spacing: 10

            CVButton {
                iconWidth: 24
                iconHeight: 24
                noPadding: true
                iconSource: IconSources.filled.close_window
                onClicked: {
                    linkField.text = "";
                    linkField.visible = false;
                    joinButton.visible = true;
                }
            }

            CVButton {
                id: arrowButton

                implicitWidth: 40
                implicitHeight: 40
                iconSource: IconSources.images.arrow
                iconColor: Colors.text_2
                colorNormal: Colors.text_2
                colorHovered: Colors.text_2
                buttonBackground: Rectangle {
                    border.width: 1
                    border.color: arrowButton.hovered ? Colors.background_light_80 : Colors.text_1
                    color: arrowButton.hovered ? Colors.background_light_80 : Colors.text_1
                }
                onClicked: root.onOpenLink.call(root, linkField.text)
            }
        }
    }
}
