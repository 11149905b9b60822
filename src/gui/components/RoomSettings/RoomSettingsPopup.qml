import QtQuick
import QtQuick.Layouts
import gui

// The room settings pop-up: a draggable panel over whatever lies beneath. A click beside the panel, its
// close button or CANCEL asks for its removal; nothing responds while a request runs.
CVBackdrop {
    id: root

    objectName: "roomSettingsPopup"
    enabled: !controller.settingsState.isLoading
    onClose: controller.RoomSettingsPopupDeleted()

    Rectangle {
        id: roomSettingsPopup

        objectName: "roomSettingsPanel"
        width: controller.width
        height: controller.height
        // Computed rather than anchored, so that the drag handler can move the panel.
        x: (root.width - width) / 2
        y: (root.height - height) / 2
        color: Colors.background_theme_dark
        radius: 6

        CVDragHandler {}

        RoomSettingsController {
            id: controller

            objectName: "roomSettingsController"
            width: childrenRect.width
            height: childrenRect.height

            ColumnLayout {
                spacing: 15

                RowLayout {
                    id: header

                    Layout.topMargin: 5
                    Layout.preferredHeight: 36
                    Layout.fillWidth: true
                    spacing: 0

                    Text {
                        objectName: "roomSettingsTitle"
                        Layout.leftMargin: 10
                        Layout.rightMargin: 10
                        text: controller.isNewRoom ? qsTr("Create room") : qsTr("Room setup")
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
                        onClicked: controller.RoomSettingsPopupDeleted()
                    }
                }

                Rectangle {
                    Layout.topMargin: 5
                    Layout.leftMargin: 10
                    Layout.rightMargin: 10
                    implicitWidth: fields.implicitWidth
                    implicitHeight: fields.implicitHeight
                    color: Colors.transparent

                    ColumnLayout {
                        id: fields

                        spacing: 10

                        CVComboBox {
                            id: orgComboBox

                            objectName: "orgComboBox"
                            visible: controller.isNewRoom
                            implicitWidth: 300
                            model: controller.organizationList
                            textRole: "name"
                            valueRole: "stringValue"
                            boxTitle: qsTr("Organization")
                            popoutRadius: 0
                            popoutBorderColor: Colors.transparent
                            entryBackgroundHighlightColor: Colors.comboBox_hover
                            entryVerticalPadding: 4
                            font: Fonts.heading_regular_7
                            showIcon: false
                            onActivated: (index) => controller.credit = controller.organizationList[index].stringValue
                        }

                        Rectangle {
                            implicitWidth: roomAccess.width
                            implicitHeight: roomAccess.height
                            border.color: controller.nameError !== "" ? "red" : Colors.background_light_20
                            border.width: 1
                            color: "transparent"
                            radius: 3

                            ColumnLayout {
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: 0

                                Text {
                                    Layout.leftMargin: 18
                                    text: qsTr("Room name")
                                    textFormat: Text.PlainText
                                    font: Fonts.heading_regular_7
                                    color: Colors.text_6
                                }

                                Flickable {
                                    id: roomNameFlickable

                                    Layout.leftMargin: 18
                                    Layout.preferredWidth: roomAccess.width - 70
                                    Layout.preferredHeight: Fonts.heading_regular_7.pixelSize + 10
                                    clip: true
                                    contentWidth: roomNameTextInput.width
                                    contentHeight: roomNameTextInput.height

                                    // At least as wide as the field, so that a click anywhere in it
                                    // places the cursor; wider only while the name is.
                                    TextInput {
                                        id: roomNameTextInput

                                        objectName: "roomNameInput"
                                        width: Math.max(contentWidth, roomNameFlickable.width)
                                        text: controller.roomName
                                        font: Fonts.heading_regular_7
                                        color: Colors.text_1
                                        maximumLength: 80
                                        onTextChanged: controller.roomName = text
                                    }
                                }
                            }

                            Text {
                                id: characterCount

                                objectName: "characterCount"
                                anchors.right: parent.right
                                anchors.rightMargin: 5
                                anchors.verticalCenter: parent.verticalCenter
                                text: roomNameTextInput.length + "/80"
                                textFormat: Text.PlainText
                                font: Fonts.heading_regular_7
                                color: Colors.text_6
                            }
                        }

                        Text {
                            objectName: "roomNameError"
                            visible: controller.nameError !== ""
                            Layout.leftMargin: 2
                            text: controller.nameError
                            textFormat: Text.PlainText
                            font: Fonts.heading_regular_7
                            color: "red"
                        }

                        CVComboBox {
                            id: roomAccess

                            objectName: "roomAccessComboBox"
                            implicitWidth: 300
                            model: controller.privacyList
                            textRole: "name"
                            valueRole: "value"
                            boxTitle: qsTr("Room access")
                            popoutRadius: 0
                            popoutBorderColor: Colors.transparent
                            entryBackgroundHighlightColor: Colors.comboBox_hover
                            entryVerticalPadding: 4
                            font: Fonts.heading_regular_7
                            showIcon: false
                            // Every new list puts the choice back on the room's current access.
                            currentIndex: {
                                const options = controller.privacyList;
                                const wanted = controller.isPublic ? 1 : 0;
                                for (let i = 0; i < options.length; ++i) {
                                    if (options[i].value === wanted)
                                        return i;
                                }
                                return -1;
                            }
                        }
                    }
                }

                RowLayout {
                    id: bottomBar

                    Layout.preferredHeight: 40
                    Layout.topMargin: 15
                    Layout.bottomMargin: 20
                    Layout.leftMargin: 10
                    Layout.rightMargin: 10
                    Layout.fillWidth: true
                    spacing: 17

                    Item { Layout.fillWidth: true }

                    CVBackgroundButton {
                        id: denyButton

                        objectName: "denyButton"
                        buttonText: qsTr("CANCEL")
                        theme: CVBackgroundButton.Theme.Dark
                        size: CVBackgroundButton.Size.Medium
                        onClicked: controller.RoomSettingsPopupDeleted()
                    }

                    CVBackgroundButton {
                        id: admitButton

                        objectName: "admitButton"
                        buttonText: controller.isNewRoom ? qsTr("CREATE") : qsTr("SAVE")
                        theme: CVBackgroundButton.Theme.Light
                        size: CVBackgroundButton.Size.Medium
                        enabled: !controller.settingsState.isLoading
                        // Nothing is sent while no access option is chosen.
                        onClicked: {
                            const options = controller.privacyList;
                            const index = roomAccess.currentIndex;
                            if (index < 0 || index >= options.length)
                                return;
                            const isPublic = options[index].value === 1;
                            if (controller.isNewRoom)
                                controller.createRoom(roomNameTextInput.text, isPublic);
                            else
                                controller.editRoom(roomNameTextInput.text, isPublic);
                        }
                    }
                }
            }
        }
    }
}
