import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import gui

// The code entry of a room that asks for a second factor.
TwoFactorAuthController {
    id: controller

    anchors.fill: parent

    LandingView {
        bodyContent: Component {
            ColumnLayout {
                width: parent.width
                spacing: 32

                ColumnLayout {
                    spacing: 8

                    CVLabel {
                        text: qsTr("Multi-factor authentication")
                        color: Colors.text_1
                        currentFont: Fonts.display_regular_3
                        font: Fonts.display_regular_3
                        horizontalAlignment: Text.AlignLeft
                    }

                    CVLabel {
                        text: qsTr("Enter the verification code generated in your Google Authenticator app.")
                        color: Colors.text_6
                        currentFont: Fonts.heading_regular_6
                        font: Fonts.heading_regular_6
                        horizontalAlignment: Text.AlignLeft
                        wrapMode: Text.Wrap
                        Layout.fillWidth: true
                    }
                }

                ColumnLayout {
                    Layout.fillWidth: true

                    DigitCodeInput {
                        id: codeTextInput

                        objectName: "codeTextInput"
                        Layout.fillWidth: true
                        focus: true
                    }

                    Label {
                        id: errorLabel

                        objectName: "errorLabel"
                        text: controller.mfaState.errorMessage
                        textFormat: Text.PlainText
                        font: Fonts.heading_regular_7
                        color: "red"
                        horizontalAlignment: Text.AlignLeft
                        visible: text !== ""
                    }
                }

                RowLayout {
                    spacing: 32

                    CVActionButton {
                        objectName: "cancelButton"
                        actionText: qsTr("CANCEL")
                        font: Fonts.small_medium
                        onClicked: controller.cancel()
                    }

                    CVActionButton {
                        objectName: "verifyButton"
                        actionText: qsTr("VERIFY")
                        font: Fonts.small_medium
                        enabled: !controller.mfaState.isLoading && codeTextInput.isCodeFilled
                        onClicked: controller.verify()
                    }
                }
            }
        }
    }
}
