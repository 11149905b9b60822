import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import gui

// Single-line text field whose label rests on the input line while the field is empty and unfocused,
// and rises above it as the caption once the input has focus or text. The property `placehoder` keeps
// the spelling every caller uses.
Rectangle {
    id: root

    property alias text: input.text
    property string placehoder: ""
    property string textInputObjectName: ""
    property int maximumLength: 80
    property var echoMode: TextInput.Normal
    property var inputMethodHints: Qt.ImhNone
    property Component accessoryView: null

    signal accepted()

    color: Colors.background_light_20
    border.color: Colors.background_light_10
    border.width: 1
    radius: 1
    height: 2 * (input.font.pixelSize + 10)

    // The input's focus binding below also asks for this; the explicit drop makes sure a hidden field
    // never keeps the keyboard, whatever focus changes happened in between.
    onVisibleChanged: {
        if (!visible)
            input.focus = false;
    }

    RowLayout {
        id: row

        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        spacing: 5

        // No height of its own: its top edge lies on the field's vertical centre, the input line.
        Item {
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12

            Text {
                id: label

                x: 0
                text: root.placehoder
                textFormat: Text.PlainText
                font: Fonts.heading_regular_7
                color: Colors.text_6

                states: [
                    State {
                        name: "default"
                        when: root.text === "" && !input.focus
                        PropertyChanges { target: label; y: 0 }
                    },
                    State {
                        name: "focused"
                        when: root.text !== "" || input.focus
                        PropertyChanges { target: label; y: -label.font.pixelSize - 4 }
                    }
                ]

                transitions: [
                    Transition {
                        to: "focused"
                        SequentialAnimation {
                            NumberAnimation { property: "y"; duration: 200 }
                        }
                    },
                    Transition {
                        from: "focused"
                        NumberAnimation { property: "y"; duration: 200 }
                    }
                ]
            }

            // Clips the input, which scrolls its own text when it is longer than the visible width.
            Flickable {
                x: 0
                y: 0
                clip: true
                width: row.width - 24
                height: input.font.pixelSize + 10

                TextInput {
                    id: input

                    anchors.fill: parent
                    anchors.rightMargin: accessory.width
                    objectName: root.textInputObjectName
                    echoMode: root.echoMode
                    inputMethodHints: root.inputMethodHints
                    maximumLength: root.maximumLength
                    enabled: root.enabled
                    // Hiding the field takes the focus from the input.
                    focus: root.focus && root.visible
                    cursorVisible: focus
                    font: Fonts.heading_regular_7
                    color: Colors.text_1
                    selectByMouse: true

                    onAccepted: {
                        root.accepted();
                        input.focus = false;
                    }
                }
            }
        }

        Loader {
            id: accessory

            sourceComponent: root.accessoryView
        }
    }

    // The input fills only the box's lower half, under the label: a click anywhere else in the box
    // goes to the input too, as a user who clicks into a text box expects.
    MouseArea {
        anchors.fill: parent
        z: -1
        cursorShape: Qt.IBeamCursor
        onPressed: input.forceActiveFocus()
    }
}
