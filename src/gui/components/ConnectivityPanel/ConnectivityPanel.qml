import QtQuick
import QtQuick.Layouts
import gui

// The connection figures of one participant in two columns; "--" where there is no figure yet.
Item {
    id: root

    property var connectivityPanelController: null
    readonly property bool hasController: connectivityPanelController !== null
                                          && connectivityPanelController !== undefined

    function bitrateText(bitsPerSecond) {
        if (!hasController || bitsPerSecond === -1)
            return "--";
        return connectivityPanelController.convertBpsToMbpsValue(bitsPerSecond) + " Mbps";
    }

    function millisecondsText(milliseconds) {
        return !hasController || milliseconds === -1 ? "--" : milliseconds + " ms";
    }

    // A value's room does not follow its column's width: the columns take their width from the values,
    // so a column laid out before its figures arrived would otherwise cut every figure to an ellipsis.
    readonly property int valueWidth: 180

    implicitWidth: rowLayout.width
    implicitHeight: rowLayout.height
    width: implicitWidth
    height: implicitHeight

    RowLayout {
        id: rowLayout

        readonly property real columnWidth: Math.max(leftColumn.implicitWidth, rightColumn.implicitWidth)

        width: Math.max(implicitWidth, 200)
        spacing: 0

        ColumnLayout {
            id: leftColumn

            Layout.fillWidth: true
            Layout.preferredWidth: rowLayout.columnWidth
            Layout.leftMargin: 10
            spacing: 10

            CVInactiveText {
                objectName: "downloadRow"
                type: CVInactiveText.Type.ValueText
                maxLength: root.valueWidth
                headerText: qsTr("DOWNLOAD")
                footerText: root.bitrateText(root.hasController ? root.connectivityPanelController.downloadBitrate : -1)
            }
            CVInactiveText {
                objectName: "roundTripRow"
                type: CVInactiveText.Type.ValueText
                maxLength: root.valueWidth
                headerText: qsTr("ROUND TRIP")
                footerText: root.millisecondsText(root.hasController ? root.connectivityPanelController.roundTripTime : -1)
            }
            CVInactiveText {
                type: CVInactiveText.Type.ValueText
                maxLength: root.valueWidth
                headerText: qsTr("CPU TYPE")
                footerText: root.hasController ? root.connectivityPanelController.cpuType : ""
                visible: footerText !== ""
            }
            CVInactiveText {
                type: CVInactiveText.Type.ValueText
                maxLength: root.valueWidth
                headerText: qsTr("CPU USAGE")
                footerText: root.hasController ? root.connectivityPanelController.cpuAppUsage : ""
                visible: footerText !== ""
            }
            CVInactiveText {
                type: CVInactiveText.Type.ValueText
                maxLength: root.valueWidth
                headerText: qsTr("PLATFORM")
                footerText: root.hasController ? root.connectivityPanelController.applicationVersion : ""
                visible: footerText !== ""
            }
        }

        ColumnLayout {
            id: rightColumn

            Layout.fillWidth: true
            Layout.preferredWidth: rowLayout.columnWidth
            Layout.leftMargin: 15
            Layout.rightMargin: 5
            Layout.alignment: Qt.AlignTop
            spacing: 10

            CVInactiveText {
                objectName: "uploadRow"
                type: CVInactiveText.Type.ValueText
                maxLength: root.valueWidth
                headerText: qsTr("UPLOAD")
                footerText: root.bitrateText(root.hasController ? root.connectivityPanelController.uploadBitrate : -1)
            }
            CVInactiveText {
                objectName: "jitterRow"
                type: CVInactiveText.Type.ValueText
                maxLength: root.valueWidth
                headerText: qsTr("JITTER")
                footerText: root.millisecondsText(root.hasController ? root.connectivityPanelController.jitter : -1)
            }
            CVInactiveText {
                type: CVInactiveText.Type.ValueText
                maxLength: root.valueWidth
                headerText: qsTr("CONNECTION")
                footerText: root.hasController ? root.connectivityPanelController.connectionType : ""
                visible: footerText !== ""
            }
            CVInactiveText {
                type: CVInactiveText.Type.ValueText
                maxLength: root.valueWidth
                headerText: qsTr("CPU SYSTEM USAGE")
                footerText: root.hasController ? root.connectivityPanelController.cpuSystemUsage : ""
                visible: footerText !== ""
            }
            CVInactiveText {
                objectName: "systemRow"
                type: CVInactiveText.Type.ValueText
                maxLength: root.valueWidth
                headerText: qsTr("SYSTEM")
                footerText: root.hasController ? root.connectivityPanelController.operatingSystem + " "
                                                 + root.connectivityPanelController.platformVersion : ""
                visible: root.hasController && root.connectivityPanelController.operatingSystem !== ""
            }
        }
    }
}
