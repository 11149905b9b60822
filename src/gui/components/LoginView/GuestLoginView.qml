import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import gui

// Joining with an e-mail address alone: the address, then the code that was sent to it.
GuestLoginViewController {
    id: loginViewController

    enum GuestLoginState {
        Email = 0,
        Code,
        SSO
    }

    readonly property bool codeStep: loginViewController.loginState === GuestLoginView.GuestLoginState.Code
    readonly property bool busy: loginViewController.accountState.isLoading
    // The single sign-on waits for a page that no browser took: the view offers its address instead.
    readonly property bool browserFailed: loginViewController.loginState === GuestLoginView.GuestLoginState.SSO
                                          && busy && !loginViewController.signInPage.browserOpened

    objectName: "loginViewController"
    anchors.fill: parent

    LandingView {
        headerContent: Component {
            LoginHeaderView {
                controller: loginViewController
            }
        }

        bodyContent: Component {
            ColumnLayout {
                Layout.alignment: Qt.AlignTop
                Layout.minimumWidth: 260
                Layout.fillHeight: true
                spacing: 24

                SignInWaitingView {
                    objectName: "browserWaiting"
                    visible: loginViewController.browserFailed
                    Layout.fillWidth: true
                    page: loginViewController.signInPage
                    onBack: loginViewController.backToForm()
                }

                Text {
                    objectName: "guestTitle"
                    visible: !loginViewController.browserFailed
                    text: loginViewController.codeStep ? "Enter verification code" : "Join as a guest"
                    color: Colors.text_1
                    font: Fonts.display_regular_3
                }

                Text {
                    objectName: "signInInstead"
                    visible: !loginViewController.browserFailed
                    text: "Have an account? Sign in"
                    font: Fonts.heading_regular_7
                    color: Colors.text_1

                    MouseArea {
                        anchors.fill: parent
                        acceptedButtons: Qt.LeftButton
                        cursorShape: Qt.PointingHandCursor
                        onClicked: loginViewController.signIn()
                    }
                }

                Text {
                    objectName: "codeSentNote"
                    visible: loginViewController.codeStep
                    text: "We sent a verification code to your email."
                    font: Fonts.heading_regular_7
                    color: Colors.text_6
                }

                CVFloatingLabel {
                    objectName: "emailField"
                    visible: !loginViewController.browserFailed
                    Layout.fillWidth: true
                    enabled: !loginViewController.codeStep && !loginViewController.busy
                    textInputObjectName: "emailInput"
                    placehoder: "Email address"
                    text: loginViewController.email
                    onTextChanged: loginViewController.email = text
                    onAccepted: {
                        if (loginViewController.loginEnabled)
                            loginViewController.loginAction();
                    }
                }

                ColumnLayout {
                    objectName: "codeColumn"
                    visible: loginViewController.codeStep
                    Layout.fillWidth: true
                    spacing: 8

                    DigitCodeInput {
                        objectName: "codeTextInput"
                        Layout.fillWidth: true
                        enabled: !loginViewController.busy
                        onAccepted: {
                            if (loginViewController.loginEnabled)
                                loginViewController.loginAction();
                        }
                    }

                    Text {
                        objectName: "codeError"
                        visible: loginViewController.accountState.errorMessage !== ""
                        text: loginViewController.accountState.errorMessage
                        font: Fonts.heading_regular_7
                        color: "red"
                        horizontalAlignment: Text.AlignLeft
                    }
                }

                RowLayout {
                    visible: !loginViewController.browserFailed
                    spacing: 12

                    CVLoginActionButton {
                        objectName: "cancelButton"
                        Layout.preferredWidth: 100
                        Layout.preferredHeight: 40
                        text: "Cancel"
                        palette.buttonText: Colors.text_1
                        onClicked: loginViewController.cancel()
                    }

                    CVLoginActionButton {
                        objectName: "continueButton"
                        Layout.preferredWidth: 100
                        Layout.preferredHeight: 40
                        enabled: loginViewController.loginEnabled
                        isLoading: loginViewController.busy
                        text: "Continue"
                        palette.buttonText: "black"
                        background: Rectangle {
                            color: Colors.background_light_100
                        }
                        onClicked: loginViewController.loginAction()
                    }
                }
            }
        }
    }
}
