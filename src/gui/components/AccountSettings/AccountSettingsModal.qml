import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import gui

// The account-settings panel over the dashboard: a click beside it, its close button or CANCEL asks
// for it to be closed.
CVBackdrop {
    id: backdrop

    objectName: "accountSettingsBackdrop"
    visible: !deleteConfirmation.opened
    onClose: controller.onClosed()

    Rectangle {
        id: panel

        objectName: "accountSettingsPanel"
        width: 314
        height: 261
        // Computed rather than anchored, so that the drag handler can move the panel.
        x: (backdrop.width - width) / 2
        y: (backdrop.height - height) / 2
        color: Colors.background_theme_dark
        radius: 6

        CVDragHandler {}

        ColumnLayout {
            anchors.fill: parent
            anchors.leftMargin: 15
            spacing: 0

            RowLayout {
                Layout.fillWidth: true
                Layout.rightMargin: 9
                Layout.topMargin: 12
                Layout.bottomMargin: 12

                Text {
                    text: qsTr("Account settings")
                    textFormat: Text.PlainText
                    font: Fonts.text_medium_1
                    color: Colors.text_1
                }

                Item { Layout.fillWidth: true }

                CVButton {
                    objectName: "closeButton"
                    iconWidth: 16
                    iconHeight: 16
                    noPadding: true
                    iconSource: IconSources.filled.close_window
                    onClicked: controller.onClosed()
                }
            }

            AccountSettingsController {
                id: controller

                objectName: "accountSettingsController"
                Layout.fillWidth: true
                implicitHeight: content.implicitHeight

                ColumnLayout {
                    id: content

                    width: parent.width
                    spacing: 0

                    Text {
                        text: qsTr("Display name")
                        textFormat: Text.PlainText
                        font: Fonts.overline_medium
                        color: Colors.text_6
                    }

                    Rectangle {
                        Layout.preferredWidth: 266
                        Layout.preferredHeight: 32
                        Layout.fillWidth: true
                        Layout.rightMargin: 15
                        Layout.topMargin: 6
                        color: Colors.transparent
                        border.width: 1
                        border.color: Colors.background_light_10
                        radius: 3

                        Flickable {
                            id: nameFlickable

                            anchors.fill: parent
                            anchors.leftMargin: 9
                            anchors.rightMargin: 9
                            clip: true
                            contentWidth: nameInput.width
                            interactive: false

                            // At least as wide as the field, so that a click anywhere in it places
                            // the cursor (the content item is only as wide as the content).
                            TextInput {
                                id: nameInput

                                objectName: "nameInput"
                                anchors.verticalCenter: parent.verticalCenter
                                width: Math.max(implicitWidth, nameFlickable.width)
                                echoMode: TextInput.Normal
                                inputMethodHints: Qt.ImhNone
                                font: Fonts.text_regular_2
                                color: Colors.text_1
                                cursorVisible: activeFocus
                                maximumLength: 80
                                enabled: !controller.settingsState.isLoading
                                text: controller.displayName
                                onTextChanged: controller.displayName = text
                                onAccepted: {
                                    controller.saveDisplayName();
                                    focus = false;
                                }
                            }
                        }
                    }

                    ColumnLayout {
                        Layout.topMargin: 18
                        Layout.leftMargin: -3
                        spacing: 0

                        AccountSettingsTextButton {
                            objectName: "activateMfaButton"
                            buttonText: qsTr("Activate multi-factor authentication")
                            visible: controller.activateMfaAvailable
                            enabled: !controller.settingsState.isLoading
                            onClicked: controller.activateMfa()
                        }

                        AccountSettingsTextButton {
                            objectName: "deactivateMfaButton"
                            buttonText: qsTr("Deactivate multi-factor authentication")
                            visible: controller.deactivateMfaAvailable
                            enabled: !controller.settingsState.isLoading
                            onClicked: controller.deactivateMfa()
                        }

                        AccountSettingsTextButton {
                            objectName: "resetPasswordButton"
                            buttonText: qsTr("Reset password")
                            visible: controller.resetPasswordAvailable
                            enabled: !controller.settingsState.isLoading
                            onClicked: controller.resetPassword()
                        }

                        AccountSettingsTextButton {
                            objectName: "deleteAccountButton"
                            buttonText: qsTr("Delete account")
                            textColor: Colors.system_warning_4
                            topPadding: 5
                            bottomPadding: 5
                            leftPadding: 10
                            rightPadding: 10
                            enabled: !controller.settingsState.isLoading
                            onClicked: deleteConfirmation.open()
                        }
                    }
                }
            }

            Item { Layout.fillHeight: true }

            RowLayout {
                Layout.fillWidth: true
                Layout.preferredHeight: 40
                Layout.bottomMargin: 18
                Layout.rightMargin: 15
                spacing: 12

                Item { Layout.fillWidth: true }

                CVBackgroundButton {
                    objectName: "cancelButton"
                    buttonText: qsTr("CANCEL")
                    size: CVBackgroundButton.Size.Medium
                    theme: CVBackgroundButton.Theme.Dark
                    onClicked: controller.onClosed()
                }

                CVBackgroundButton {
                    objectName: "saveButton"
                    buttonText: qsTr("SAVE")
                    size: CVBackgroundButton.Size.Medium
                    theme: CVBackgroundButton.Theme.Light
                    enabled: controller.saveEnabled
                    onClicked: controller.saveDisplayName()
                }
            }
        }
    }

    CVModal {
        id: deleteConfirmation

        objectName: "deleteConfirmation"
        modalContainer: backdrop
        modalSize: CVModal.ModalSize.Small
        title: qsTr("Delete account")
        description: qsTr("Are you sure you want to delete your account?\nOnce deleted, your account will be unrecoverable.")
        confirmButtonText: qsTr("DELETE")
        showCancelButton: true
        onConfirm: {
            controller.deleteAccount();
            close();
        }
        onCancel: close()
    }
}
