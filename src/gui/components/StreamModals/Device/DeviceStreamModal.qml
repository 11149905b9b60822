import QtQuick
import QtQuick.Layouts
import gui

// The "Stream Device" and "Stream Elgato" dialogs: the settings on the left, the preview of the chosen
// devices on the right.
DeviceStreamModalController {
    id: root

    enum DeviceStreamSpecialization { Generic = 0, Elgato = 1 }

    readonly property bool isElgato: root.specialization === DeviceStreamModal.DeviceStreamSpecialization.Elgato

    function open() {
        streamModal.open();
    }

    objectName: "deviceModalController"

    Component.onDestruction: streamModal.close()

    StreamModal {
        id: streamModal

        objectName: "deviceStreamModal"
        modalContainer: root.parent
        controller: root
        title: root.isElgato ? qsTr("Stream Elgato") : qsTr("Stream Device")
        modalBody: Item {
            implicitWidth: 760
            implicitHeight: root.isElgato ? 660 : 560

            RowLayout {
                anchors.fill: parent
                anchors.margins: 8
                spacing: 16

                DeviceStreamModalContent {
                    Layout.alignment: Qt.AlignLeft
                    Layout.fillHeight: true
                    Layout.fillWidth: true
                    controller: root
                }

                SourcePreview {
                    objectName: "sourcePreview"
                    isDevice: true
                    Layout.preferredWidth: 280
                    Layout.alignment: Qt.AlignTop
                }
            }
        }
    }
}
