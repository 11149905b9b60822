import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import gui

// The prompt of a room that asks for a second factor the user has not set up.
TwoFactorAuthSetupController {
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
                        text: qsTr("Private multi-factor authentication Room")
                        color: Colors.text_1
                        currentFont: Fonts.display_regular_3
                        font: Fonts.display_regular_3
                        horizontalAlignment: Text.AlignLeft
                    }

                    CVLabel {
                        text: qsTr("Oops, this room requires multi-factor authentication (MFA). Click below to set it up.")
                        color: Colors.text_6
                        currentFont: Fonts.heading_regular_6
                        font: Fonts.heading_regular_6
                        horizontalAlignment: Text.AlignLeft
                        wrapMode: Text.Wrap
                        Layout.fillWidth: true
                    }

                    Label {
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
                        objectName: "setupButton"
                        actionText: qsTr("SET UP MFA")
                        font: Fonts.small_medium
                        enabled: !controller.mfaState.isLoading
                        onClicked: controller.setupMfa()
                    }
                }
            }
        }
    }
}
