import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Controls.Material
import gui

// The in-room device settings: SAVE applies and saves the choices, CANCEL drops them.
MainDeviceSettingsModalController {
    id: deviceSettingsModal

    // The room's MainDeviceSettingsController for this opening.
    property var handler: null

    objectName: "mainDeviceSettingsModal"
    width: 335
    height: deviceSettings.isViewOnlyMode ? 270 : 450
    anchors.centerIn: parent

    Rectangle {
        anchors.fill: parent
        color: Colors.background_theme_dark
        border.color: Colors.background_theme_light
        border.width: 1
        radius: 6
    }

    // Keeps the pointer from the room view behind the dialog.
    MouseArea {
        anchors.fill: parent
        hoverEnabled: true

        HoverHandler {
            enabled: true
            cursorShape: Qt.ArrowCursor
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 15

        Text {
            text: "Device settings"
            font: Fonts.text_medium_1
            color: Colors.text_1
        }

        MainDeviceSettings {
            id: deviceSettings

            objectName: "deviceSettings"
            handler: deviceSettingsModal.handler
            Layout.fillHeight: true
        }

        RowLayout {
            spacing: 12
            Layout.preferredHeight: 22
            Layout.rightMargin: 4
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignRight

            Item {
                Layout.fillWidth: true
            }

            CVBackgroundButton {
                id: cancelButton

                objectName: "cancelButton"
                buttonText: "CANCEL"
                theme: CVBackgroundButton.Theme.Dark
                size: CVBackgroundButton.Size.Medium
                onClicked: {
                    if (deviceSettingsModal.handler)
                        deviceSettingsModal.handler.terminate();
                    deviceSettingsModal.closeModal();
                }
            }

            CVBackgroundButton {
                id: startButton

                objectName: "startButton"
                buttonText: "SAVE"
                theme: CVBackgroundButton.Theme.Light
                size: CVBackgroundButton.Size.Medium
                onClicked: {
                    if (deviceSettingsModal.handler)
                        deviceSettingsModal.handler.activateSettingsAndTerminate();
                    deviceSettingsModal.closeModal();
                }
            }
        }
    }
}
