import QtQuick
import QtQuick.Layouts
import gui

// The local connection's figures, from the panel controller that the top menu feeds the local stream.
// A figure not measured yet reads "--".
CVDropdownPopup {
    id: root

    // Held as a property value, so that it stays a child of the dropdown, where the top menu finds it.
    readonly property ConnectivityPanelController panel: ConnectivityPanelController {
        objectName: "topMenuConnectionController"
        visible: true
    }

    // The figure with its unit, or "--" while there is no panel or no measurement.
    function bitrate(value) {
        return !root.panel || value < 0 ? "--" : root.panel.convertBpsToMbpsValue(value) + " Mbps";
    }
    function milliseconds(value) {
        return !root.panel || value === -1 ? "--" : value + " ms";
    }
    function plain(value) {
        return !root.panel ? "--" : value;
    }

    // A value's room does not follow its column's width: the columns take their width from the values,
    // so a column laid out before its figures arrived would otherwise cut every figure to an ellipsis.
    readonly property int valueWidth: 180

    x: parent ? -root.width + 65 : 0
    y: parent ? parent.height : 0

    popupContent: CVDropdownBase {
        size: CVDropdownBase.Size.Medium
        theme: CVDropdownBase.Theme.Dark

        dropdownItem: GridLayout {
            columns: 2
            columnSpacing: 0

            ColumnLayout {
                Layout.alignment: Qt.AlignTop
                Layout.topMargin: 3
                Layout.bottomMargin: 3
                Layout.leftMargin: 9
                Layout.rightMargin: 9
                spacing: 10

                CVInactiveText {
                    objectName: "downloadText"
                    type: CVInactiveText.Type.ValueText
                    maxLength: root.valueWidth
                    headerText: "Download"
                    footerText: root.bitrate(root.panel.downloadBitrate)
                }
                CVInactiveText {
                    objectName: "roundTripText"
                    type: CVInactiveText.Type.ValueText
                    maxLength: root.valueWidth
                    headerText: "Round Trip"
                    footerText: root.milliseconds(root.panel.roundTripTime)
                }
                CVInactiveText {
                    objectName: "cpuTypeText"
                    type: CVInactiveText.Type.ValueText
                    maxLength: root.valueWidth
                    headerText: "CPU type"
                    footerText: root.plain(root.panel.cpuType)
                }
                CVInactiveText {
                    objectName: "cpuUsageText"
                    type: CVInactiveText.Type.ValueText
                    maxLength: root.valueWidth
                    headerText: "CPU Usage"
                    footerText: root.plain(root.panel.cpuAppUsage)
                }
                CVInactiveText {
                    objectName: "platformText"
                    type: CVInactiveText.Type.ValueText
                    maxLength: root.valueWidth
                    headerText: "PLATFORM"
                    footerText: root.plain(root.panel.applicationVersion)
                }
            }

            ColumnLayout {
                Layout.alignment: Qt.AlignTop
                Layout.leftMargin: 9
                Layout.rightMargin: 9
                spacing: 10

                CVInactiveText {
                    objectName: "uploadText"
                    type: CVInactiveText.Type.ValueText
                    maxLength: root.valueWidth
                    headerText: "Upload"
                    footerText: root.bitrate(root.panel.uploadBitrate)
                }
                CVInactiveText {
                    objectName: "jitterText"
                    type: CVInactiveText.Type.ValueText
                    maxLength: root.valueWidth
                    headerText: "Jitter"
                    footerText: root.milliseconds(root.panel.jitter)
                }
                CVInactiveText {
                    objectName: "connectionTypeText"
                    type: CVInactiveText.Type.ValueText
                    maxLength: root.valueWidth
                    headerText: "Connection"
                    footerText: root.plain(root.panel.connectionType)
                }
                CVInactiveText {
                    objectName: "cpuSystemUsageText"
                    type: CVInactiveText.Type.ValueText
                    maxLength: root.valueWidth
                    headerText: "CPU System Usage"
                    footerText: root.plain(root.panel.cpuSystemUsage)
                }
                CVInactiveText {
                    objectName: "systemText"
                    type: CVInactiveText.Type.ValueText
                    maxLength: root.valueWidth
                    headerText: "System"
                    footerText: root.plain(root.panel.operatingSystem + " " + root.panel.platformVersion)
                }
            }
        }
    }
}
