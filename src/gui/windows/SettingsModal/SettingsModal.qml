import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import gui

// The settings window's content: three codec choices and two switches, stored as they change.
SettingsViewController {
    id: controller


    // Qt 6.4's type registrar names QList<OptionItem*> properties by an unknown type (6.5 writes them as
    // lists of OptionItem), so qmllint is told to leave the three model bindings alone.
    component SettingsComboBox: CVStreamComboBox {
        textRole: "name"
        valueRole: "value"
        enabled: true
    }

    // The switch shows the setting and asks for its change; the setting decides what it shows next.
    component SettingsSwitch: RowLayout {
        id: row

        property alias label: label.text
        property bool checked: false

        signal toggled()

        Layout.fillWidth: true
        Layout.alignment: Qt.AlignLeft

        CVToggle {
            objectName: "toggle"
            checkable: false
            checked: row.checked
            onClicked: row.toggled()
        }
        Text {
            id: label
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignLeft
            font: Fonts.text_medium_2
            color: Colors.text_1
            elide: Text.ElideRight
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 10

        SettingsComboBox {
            objectName: "userCameraVideoCodecBox"
            boxTitle: qsTr("User camera video codec")
            model: controller.userCameraVideoCodecs // qmllint disable type
            currentIndex: indexOfValue(controller.userCameraVideoCodec)
            onActivated: controller.userCameraVideoCodec = model[currentIndex].value
        }
        SettingsComboBox {
            objectName: "contentStreamVideoCodecBox"
            boxTitle: qsTr("Content stream video codec")
            model: controller.contentStreamVideoCodecs // qmllint disable type
            currentIndex: indexOfValue(controller.contentStreamVideoCodec)
            onActivated: controller.contentStreamVideoCodec = model[currentIndex].value
        }
        SettingsComboBox {
            objectName: "contentStreamAudioCodecBox"
            boxTitle: qsTr("Content stream audio codec")
            model: controller.contentStreamAudioCodecs // qmllint disable type
            currentIndex: indexOfValue(controller.contentStreamAudioCodec)
            onActivated: controller.contentStreamAudioCodec = model[currentIndex].value
        }
        SettingsSwitch {
            objectName: "debugInfoSwitch"
            label: qsTr("Enable debug info")
            checked: controller.enableDebugInfo
            onToggled: controller.enableDebugInfo = !controller.enableDebugInfo
        }
        SettingsSwitch {
            objectName: "recordingAgentTestingSwitch"
            label: qsTr("Enable recording agent testing")
            checked: controller.enableRecordingAgentTesting
            onToggled: controller.enableRecordingAgentTesting = !controller.enableRecordingAgentTesting
        }
        Item {
            Layout.fillHeight: true
        }
    }
}
