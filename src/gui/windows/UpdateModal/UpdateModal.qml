import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import gui

// The update window's content: which version is offered, its release notes, and the answers. The
// buttons wait while the installer downloads.
UpdateViewController {
    id: controller


    component UpdateButton: CVButton {
        id: button

        property color fillEnabled: Colors.background_light_10
        property color fillDisabled: Colors.background_light_20
        property color labelColor: Colors.text_1

        verticalPadding: 5
        horizontalPadding: 10
        enabled: controller.downloadProgress === 0
        colorNormal: labelColor
        colorHovered: labelColor
        colorActive: labelColor
        colorDisabled: labelColor
        font: Fonts.text_medium_2
        buttonBackground: Rectangle {
            radius: 4
            color: button.enabled ? button.fillEnabled : button.fillDisabled
        }
    }

    Rectangle {
        anchors.fill: parent
        color: Colors.background_theme_dark

        ColumnLayout {
            anchors.fill: parent
            anchors.margins: 15

            RowLayout {
                Layout.topMargin: -10
                Layout.bottomMargin: 10

                Text {
                    objectName: "updateHeader"
                    font: Fonts.text_medium_1
                    color: Colors.text_1
                    textFormat: Text.PlainText
                    text: !controller.offered ? qsTr("Checking for a new version…")
                          : (controller.forceUpdate ? "Upgrade required: " : "New version available: ")
                            + "Corvanta Atelier " + controller.latestVersion
                }
                Item {
                    Layout.fillWidth: true
                }
                CVButton {
                    objectName: "headerCloseButton"
                    iconSource: IconSources.filled.close_window
                    iconWidth: 16
                    iconHeight: 16
                    onClicked: controller.closeUpdater()
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                Layout.fillHeight: true

                ReleaseNotes {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    releaseNotesUrl: controller.releaseNotesUrl
                }
            }

            RowLayout {
                id: bottomBar

                spacing: 17
                // The answers show once the check has ended with something to offer.
                visible: controller.offered
                Layout.preferredHeight: 40
                Layout.topMargin: 22
                Layout.bottomMargin: 7
                Layout.rightMargin: 3

                UpdateButton {
                    objectName: "remindLaterButton"
                    buttonText: qsTr("REMIND ME LATER")
                    visible: !controller.forceUpdate
                    onClicked: controller.closeUpdater()
                }
                Item {
                    Layout.fillWidth: true
                }
                UpdateButton {
                    objectName: "skipVersionButton"
                    buttonText: qsTr("SKIP THIS VERSION")
                    visible: !controller.forceUpdate
                    onClicked: controller.storeSkipVersion()
                }
                Item {
                    Layout.fillWidth: true
                }
                UpdateButton {
                    objectName: "updateButton"
                    buttonText: controller.forceUpdate ? qsTr("UPGRADE") : qsTr("UPDATE")
                    labelColor: Colors.text_2
                    fillEnabled: Colors.background_light_100
                    fillDisabled: Colors.background_light_10
                    onClicked: controller.downloadAndRunInstaller()
                }
            }
        }

        Popup {
            objectName: "downloadProgressPopup"
            anchors.centerIn: parent
            padding: 10
            visible: controller.downloadProgress > 0 && controller.downloadProgress < 1

            contentItem: ProgressBar {
                objectName: "downloadProgressBar"
                value: controller.downloadProgress
            }
        }
    }
}
