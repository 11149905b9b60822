import QtQuick
import QtQuick.Layouts
import gui

// The "Stream File" and "Stream URL" dialogs: the source and its settings on the left, what the probe
// found in the source on the right.
FileStreamModalController {
    id: root

    function open() {
        streamModal.open();
    }

    objectName: "fileModalController"

    Component.onDestruction: streamModal.close()

    StreamModal {
        id: streamModal

        objectName: "fileStreamModal"
        modalContainer: root.parent
        controller: root
        confirmEnabled: !!root && root.startStreamEnabled
        title: root.isURL ? qsTr("Stream URL") : qsTr("Stream File")
        modalBody: Item {
            objectName: "fileStreamModalBody"
            implicitWidth: 860
            implicitHeight: root.isURL ? 450 : 550

            RowLayout {
                anchors.fill: parent
                anchors.margins: 8
                spacing: 16

                FileStreamModalContent {
                    objectName: "fileStreamModalContent"
                    Layout.alignment: Qt.AlignLeft
                    Layout.fillHeight: true
                    Layout.fillWidth: true
                    controller: root
                }

                SourcePreview {
                    objectName: "sourcePreview"
                    isFile: true
                    Layout.preferredWidth: 280
                    Layout.alignment: Qt.AlignTop
                }
            }
        }
    }
}
