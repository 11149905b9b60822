import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Window 2.2
import updater

// The updater's whole window: the version on offer, its release notes, and the answers. The answers
// wait while the installer downloads; the close button never does.
UpdateViewController {
    id: controller

    component ActionButton: CVButtons.TextButton {
        id: button

        property color fillEnabled: Colors.background_light_10

        textColor: Colors.text_1
        // The label keeps its colour under the pointer (still there after a failed download) and
        // stays readable on the disabled fill.
        colorHovered: textColor
        colorDisabled: Colors.text_disabled_1
        verticalPadding: 5
        horizontalPadding: 10
        enabled: controller.downloadProgress === 0
        background: Rectangle {
            radius: 4
            color: button.enabled ? button.fillEnabled : Colors.background_light_20
        }
    }

    Rectangle {
        anchors.fill: parent
        color: Colors.background_theme_dark

        ColumnLayout {
            anchors.fill: parent
            anchors.margins: 15

            RowLayout {
                Layout.bottomMargin: 10

                Text {
                    objectName: "updateHeader"
                    Layout.fillWidth: true
                    font: Fonts.text_medium_1
                    color: Colors.text_1
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    text: !controller.offered ? qsTr("Checking for a new version…")
                          : (controller.forceUpdate ? "Upgrade required: " : "New version available: ")
                            + "Corvanta Atelier " + controller.latestVersion
                }
                CVButtons.IconButton {
                    objectName: "closeButton"
                    iconSource: IconSources.close_window
                    iconWidth: 16
                    iconHeight: 16
                    onClicked: controller.closeUpdater()
                }
            }

            ReleaseNotes {
                Layout.fillWidth: true
                Layout.fillHeight: true
                releaseNotesUrl: controller.releaseNotesUrl
            }

            Text {
                objectName: "failureNotice"
                Layout.fillWidth: true
                Layout.topMargin: 12
                visible: text !== ""
                font: Fonts.text_medium_2
                color: Colors.toast_error
                wrapMode: Text.WordWrap
                textFormat: Text.PlainText
                text: controller.failureNotice
            }

            RowLayout {
                spacing: 17
                // The answers show once the check has ended with something to offer.
                visible: controller.offered
                Layout.preferredHeight: 40
                Layout.topMargin: 22
                Layout.bottomMargin: 7

                ActionButton {
                    objectName: "remindLaterButton"
                    buttonText: qsTr("REMIND ME LATER")
                    visible: !controller.forceUpdate
                    onClicked: controller.closeUpdater()
                }
                Item {
                    Layout.fillWidth: true
                }
                ActionButton {
                    objectName: "skipVersionButton"
                    buttonText: qsTr("SKIP THIS VERSION")
                    visible: !controller.forceUpdate
                    onClicked: controller.storeSkipVersion()
                }
                Item {
                    Layout.fillWidth: true
                    visible: !controller.forceUpdate
                }
                ActionButton {
                    objectName: "updateButton"
                    buttonText: controller.forceUpdate ? qsTr("UPGRADE") : qsTr("UPDATE")
                    textColor: Colors.text_2
                    fillEnabled: Colors.background_light_100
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
