import QtQuick
import QtQuick.Controls
import gui

// The chat panel's message field: grows with its text from one line up to 267 pixels, then scrolls.
// Return sends (`accepted`), Shift+Return breaks the line, Escape drops the text (`cancelled`); the
// host switches the editing mode on, the field switches it off.
Item {
    id: root

    property var text: ""
    property var placehoder: "Type a message..."
    property bool isEditing: false
    readonly property var mouseOverChatInput: chatInputMouseArea.containsMouse || sendButton.hovered
                                              || discardEditButton.hovered || confirmEditButton.hovered
    property var textInputObjectName: "chatMessage"

    signal accepted()
    signal cancelled()

    function cancel() {
        root.cancelled();
        textInput.focus = false;
        root.isEditing = false;
    }

    // The height for a content height: one line stays 42; more lines grow up to 267.
    function heightFor(contentHeight, lineHeight) {
        const lines = Math.floor(contentHeight / lineHeight + 0.5);
        return lines <= 1 ? 42 : Math.min(contentHeight + 22, 267);
    }

    function accept() {
        root.accepted();
        root.isEditing = false;
    }

    height: 42

    Behavior on height {
        NumberAnimation { duration: 200; easing.type: Easing.InOutQuad }
    }

    onTextChanged: {
        if (textInput.text !== root.text)
            textInput.text = root.text;
    }

    Connections {
        target: textInput

        function onContentHeightChanged() {
            const next = root.heightFor(textInput.contentHeight, textInput.font.pixelSize);
            if (next !== root.height)
                root.height = next;
        }
    }

    Rectangle {
        id: textInputBoxBackground

        anchors.fill: parent
        color: Colors.background_dark_100
        radius: 12
        border.width: 1

        Rectangle {
            id: textInputBox

            anchors.fill: parent
            color: Colors.background_dark_60
            radius: 12
            border.width: 1
            border.color: textInput.activeFocus || root.mouseOverChatInput || root.isEditing
                          ? Colors.background_light_40 : Colors.background_light_10

            MouseArea {
                id: chatInputMouseArea

                objectName: "chatInputMouseArea"
                anchors.fill: parent
                z: 1
                acceptedButtons: Qt.NoButton
                hoverEnabled: true
                cursorShape: root.enabled ? Qt.IBeamCursor : Qt.ArrowCursor
            }

            Item {
                id: textLayout

                anchors.fill: parent
                anchors.topMargin: 6
                anchors.leftMargin: 15
                anchors.rightMargin: 9
                anchors.bottomMargin: 9

                Text {
                    id: placeholderLabel

                    objectName: "placeholderLabel"
                    anchors.fill: parent
                    anchors.topMargin: 6
                    visible: textInput.text.length === 0
                    text: String(root.placehoder)
                    textFormat: Text.PlainText
                    font: Fonts.text_regular_2
                    color: Colors.text_6
                    wrapMode: Text.Wrap
                }

                Flickable {
                    id: textInputFlickable

                    objectName: "textInputFlickable"
                    anchors.fill: parent
                    anchors.topMargin: 6
                    clip: true
                    contentWidth: width
                    contentHeight: textInput.contentHeight
                    boundsBehavior: Flickable.StopAtBounds

                    ScrollBar.vertical: CVScrollBar {
                        id: scrollbar

                        objectName: "chatInputScrollBar"
                        frame: textInputFlickable
                        anchors.rightMargin: 10
                        isScrollBarNeeded: root.height < textInput.contentHeight
                    }

                    TextEdit {
                        id: textInput

                        objectName: String(root.textInputObjectName)
                        width: textInputFlickable.width - editButtonsRow.width
                        height: Math.max(contentHeight, textInputFlickable.height)
                        enabled: root.enabled
                        font: Fonts.text_regular_2
                        color: Colors.text_10
                        selectionColor: Colors.background_light_20
                        wrapMode: Text.Wrap
                        textFormat: TextEdit.PlainText
                        selectByMouse: true
                        padding: 0

                        onTextChanged: {
                            if (root.text !== text)
                                root.text = text;
                        }
                        onCursorRectangleChanged: {
                            textInputFlickable.contentY = Math.max(
                                0, cursorRectangle.y + cursorRectangle.height - textInputFlickable.height);
                        }

                        Keys.onPressed: (event) => {
                            if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                                event.accepted = true;
                                if (event.modifiers & Qt.ShiftModifier)
                                    textInput.insert(textInput.cursorPosition, "\n");
                                else
                                    root.accept();
                            } else if (event.key === Qt.Key_Escape) {
                                event.accepted = true;
                                root.cancel();
                            }
                        }

                        TapHandler {
                            acceptedButtons: Qt.RightButton
                            onTapped: (point) => {
                                pasteMenu.x = point.position.x;
                                pasteMenu.y = point.position.y;
                                pasteMenu.open();
                            }
                        }
                    }

                    WheelHandler {
                        onWheel: (wheel) => scrollbar.scrollElements(wheel)
                    }

                    CVDropdownPopup {
                        id: pasteMenu

                        objectName: "pasteMenu"
                        popupContent: CVDropdownBase {
                            size: CVDropdownBase.Size.Small
                            theme: CVDropdownBase.Theme.Dark
                            dropdownItem: Column {
                                CVDropdownItem {
                                    objectName: "pasteItem"
                                    type: CVDropdownItem.Type.MenuItem
                                    size: CVDropdownItem.Size.Small
                                    style: CVDropdownItem.Style.None
                                    buttonText: "Paste"
                                    onClicked: {
                                        textInput.paste();
                                        pasteMenu.close();
                                    }
                                }
                            }
                        }
                    }
                }

            }
        }
    }

    CVButton {
        id: sendButton

        objectName: "sendButton"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.rightMargin: 6
        anchors.bottomMargin: 7
        z: 2
        visible: !root.isEditing
        iconSource: IconSources.filled.send
        iconWidth: 16
        iconHeight: 16
        colorNormal: textInput.text.length > 0 ? Colors.text_1 : Colors.text_6
        onClicked: root.accepted()
    }

    Row {
        id: editButtonsRow

        objectName: "editButtonsRow"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.rightMargin: 9
        anchors.bottomMargin: 11
        z: 2
        spacing: 6
        visible: root.isEditing

        CVButton {
            id: discardEditButton

            objectName: "discardEditButton"
            width: 20
            height: 20
            noPadding: true
            iconSource: IconSources.filled.cross_in_a_circle
            iconWidth: 20
            iconHeight: 20
            colorNormal: Colors.system_warning_4
            onClicked: root.cancel()
        }

        CVButton {
            id: confirmEditButton

            objectName: "confirmEditButton"
            noPadding: true
            iconSource: IconSources.filled.check_in_a_circle
            iconWidth: 20
            iconHeight: 20
            colorNormal: Colors.text_1
            onClicked: root.accept()
        }
    }
}
