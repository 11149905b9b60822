import QtQuick
import QtQuick.Layouts
import gui

// Export and import of a stream dialog's settings file; the dialog connects the two signals to its
// controller.
RowLayout {
    id: root

    signal importSettings()
    signal exportSettings()

    Layout.fillWidth: true

    CVButton {
        objectName: "exportSettingsIcon"
        iconSource: IconSources.filled.export_frame
        iconWidth: 16
        iconHeight: 16
        onClicked: root.exportSettings()
    }

    Text {
        objectName: "exportSettingsText"
        text: qsTr("Export")
        horizontalAlignment: Text.AlignLeft
        font: Fonts.text_semibold_2
        color: Colors.text_1

        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: root.exportSettings()
        }
    }

    CVButton {
        objectName: "importSettingsIcon"
        iconSource: IconSources.filled.import_frame
        iconWidth: 16
        iconHeight: 16
        onClicked: root.importSettings()
    }

    Text {
        objectName: "importSettingsText"
        text: qsTr("Import")
        horizontalAlignment: Text.AlignLeft
        font: Fonts.text_semibold_2
        color: Colors.text_1

        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: root.importSettings()
        }
    }

    Item {
        Layout.fillWidth: true
    }
}
