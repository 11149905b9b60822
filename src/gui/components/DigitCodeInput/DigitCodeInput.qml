import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import gui

// One box per digit; the box the next digit goes into is outlined while the field has focus.
DigitCodeInputController {
    id: root

    focus: false
    height: 64
    implicitWidth: boxes.implicitWidth

    onVisibleChanged: {
        if (visible)
            root.forceActiveFocus();
    }

    RowLayout {
        id: boxes

        anchors.verticalCenter: parent.verticalCenter
        spacing: 8

        Repeater {
            model: root.codeLength

            delegate: Rectangle {
                required property int index

                objectName: "digitBox" + index
                Layout.preferredWidth: 40
                Layout.preferredHeight: 60
                radius: 8
                color: Colors.background_light_20
                border.width: 1
                border.color: root.activeFocus && index === root.code.length ? Colors.text_1 : Colors.text_6

                Text {
                    anchors.centerIn: parent
                    text: index < root.code.length ? root.code.charAt(index) : ""
                    textFormat: Text.PlainText
                    font.pixelSize: 24
                    color: Colors.text_1
                }
            }
        }
    }

    MouseArea {
        anchors.fill: parent
        enabled: true
        hoverEnabled: true
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        cursorShape: Qt.PointingHandCursor
        onPressed: (mouse) => {
            root.forceActiveFocus();
            if (mouse.button === Qt.RightButton)
                pasteMenu.openAt(mouse.x, mouse.y);
        }
    }

    CVDropdownPopup {
        id: pasteMenu

        objectName: "pasteMenu"

        function openAt(px, py) {
            x = px;
            y = py;
            open();
        }

        popupContent: CVDropdownBase {
            size: CVDropdownBase.Size.Small
            theme: CVDropdownBase.Theme.Dark

            dropdownItem: CVDropdownItem {
                objectName: "pasteItem"
                type: CVDropdownItem.Type.MenuItem
                size: CVDropdownItem.Size.Small
                buttonText: qsTr("Paste")
                onClicked: {
                    root.paste();
                    pasteMenu.close();
                }
            }
        }
    }
}
