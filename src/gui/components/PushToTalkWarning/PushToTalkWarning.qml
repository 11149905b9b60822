import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import gui

// The push-to-talk reminder in the middle of the window. It opens as soon as it is created and stays
// until "Close"; ticking "Do not show again" turns it off for later rooms only once it is closed.
PushToTalkWarningController {
    id: controller

    anchors.centerIn: parent

    CVDropdownPopup {
        id: popup

        objectName: "pushToTalkPopup"
        anchors.centerIn: parent
        width: 450
        height: 150
        visible: true
        closeOnPressOutside: false
        // A notice, not a menu: it stays while menus come and go.
        closesOthers: false
        // Always counts as hovered, so that the closing timer never closes the reminder.
        hovered: true

        popupContent: CVDropdownBase {
            backgroundColor: Colors.background_theme_light

            dropdownItem: ColumnLayout {
                spacing: 10

                Text {
                    objectName: "pushToTalkText"
                    Layout.alignment: Qt.AlignHCenter
                    Layout.topMargin: 25
                    Layout.leftMargin: 25
                    Layout.maximumWidth: 400
                    text: "Push-to-talk is currently enabled, press " + controller.pushToTalkKey
                          + " to unmute when talking."
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignLeft
                    wrapMode: Text.Wrap
                    font: Fonts.text_medium_1
                    color: Colors.text_1
                }

                RowLayout {
                    Layout.alignment: Qt.AlignHCenter
                    Layout.leftMargin: 25
                    Layout.rightMargin: 25

                    CheckBox {
                        id: doNotShowAgain

                        objectName: "doNotShowAgainBox"
                        Layout.bottomMargin: 35
                        checked: false
                        indicator: Rectangle {
                            implicitWidth: 14
                            implicitHeight: 14
                            x: doNotShowAgain.leftPadding
                            y: (doNotShowAgain.height - height) / 2
                            color: "transparent"
                            border.color: doNotShowAgain.down ? Colors.text_7 : Colors.text_6

                            Rectangle {
                                visible: doNotShowAgain.checked
                                x: 3
                                y: 3
                                width: 8
                                height: 8
                                color: doNotShowAgain.down ? Colors.text_7 : Colors.text_6
                            }
                        }
                    }

                    Text {
                        Layout.bottomMargin: 35
                        text: "Do not show again"
                        textFormat: Text.PlainText
                        font: Fonts.text_medium_1
                        color: Colors.text_1
                    }

                    Item {
                        Layout.fillWidth: true
                    }

                    Button {
                        id: closeButton

                        objectName: "closeButton"
                        Layout.bottomMargin: 32
                        flat: true
                        text: qsTr("Close")
                        contentItem: Text {
                            text: closeButton.text
                            textFormat: Text.PlainText
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            font: Fonts.text_medium_1
                            color: Colors.text_1
                        }
                        background: Rectangle {
                            implicitWidth: 62
                            implicitHeight: 42
                            color: Colors.system_warning_5
                        }
                        onClicked: {
                            if (doNotShowAgain.checked)
                                controller.disableWarning();
                            popup.close();
                        }
                    }
                }
            }
        }
    }
}
