import QtQuick
import QtQuick.Controls
import gui

// The alerts bell with a badge that counts the active alerts; hidden badge while there are none.
CVButton {
    id: root

    property int activeAlertsCount: 0

    signal showAlerts()

    implicitWidth: 40
    implicitHeight: 40
    noPadding: true
    iconSource: IconSources.outline.alert
    onClicked: root.showAlerts()

    Rectangle {
        objectName: "alertsBadge"
        visible: root.activeAlertsCount > 0
        anchors.top: parent.top
        anchors.right: parent.right
        width: Math.max(16, badgeText.implicitWidth + 8)
        height: 16
        radius: 8
        color: "#FC0303"

        Text {
            id: badgeText

            anchors.centerIn: parent
            text: root.activeAlertsCount
            color: Colors.text_1
            font.pixelSize: 10
        }
    }
}
