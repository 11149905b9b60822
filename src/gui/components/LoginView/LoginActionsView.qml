import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import gui

// The sign-in body; it reaches the controller through the id of the document that holds it. While a
// sign-in waits for the browser the form gives way to what the user must do there.
ColumnLayout {
    id: root

    readonly property bool waitingForBrowser: loginViewController.accountState.isLoading

    Layout.fillWidth: true
    width: parent ? parent.width : implicitWidth
    spacing: 24

    SignInWaitingView {
        objectName: "browserWaiting"
        visible: root.waitingForBrowser
        Layout.fillWidth: true
        page: loginViewController.signInPage
        onBack: loginViewController.backToForm()
    }

    ColumnLayout {
        visible: !root.waitingForBrowser
        spacing: 8

        Text {
            text: "Sign in"
            color: Colors.text_1
            font: Fonts.display_regular_3
        }

        CVExternalURLText {
            objectName: "signUpLink"
            content: "New to Corvanta? "
            link: "<a href='#' style='color:#ffffff;'>Create an account</a>."
            overrideLinkHandling: true
            onLinkActivated: loginViewController.signUp()
        }
    }

    ColumnLayout {
        visible: !root.waitingForBrowser
        Layout.fillWidth: true
        spacing: 8

        CVFloatingLabel {
            id: emailField

            objectName: "emailField"
            enabled: loginViewController.loginEnabled
            Layout.fillWidth: true
            textInputObjectName: "emailInput"
            placehoder: "Email address"
            text: loginViewController.email
            onTextChanged: loginViewController.email = text
            onAccepted: loginViewController.signIn()
        }

        Text {
            objectName: "emailError"
            visible: text !== ""
            Layout.fillWidth: true
            text: loginViewController.accountState.errorMessage
            wrapMode: Text.Wrap
            font: Fonts.heading_regular_7
            color: "red"
        }

        Text {
            objectName: "invitationHint"
            text: "You must use the email address on your invitation"
            font: Fonts.heading_regular_7
            color: Colors.text_6
            visible: loginViewController.accessType === LoginView.AccessType.PrivateRoom
        }
    }

    RowLayout {
        visible: !root.waitingForBrowser

        CVLoginActionButton {
            id: continueButton

            objectName: "continueButton"
            enabled: loginViewController.loginEnabled
            Layout.preferredWidth: 100
            Layout.preferredHeight: 40
            text: "Continue"
            palette.buttonText: "black"
            background: Rectangle {
                color: Colors.background_light_100
            }
            onClicked: loginViewController.signIn()
        }
    }

    CVLinkInput {
        objectName: "roomLinkInput"
        visible: !root.waitingForBrowser
        Layout.fillWidth: true
        onOpenLink: function(link) {
            loginViewController.joinRoomWithLink(link);
        }
    }
}
