import QtQuick
import gui

// The alerts bell with a red badge that counts the alerts not yet read; a click asks the host to open
// the alerts dialog.
AlertsButtonController {
    id: root

    signal showAlerts()

    implicitWidth: 33
    implicitHeight: 33

    Rectangle {
        anchors.fill: parent
        color: "transparent"
    }

    CVIcon {
        anchors.centerIn: parent
        size: 26
        source: IconSources.outline.alert
    }

    Rectangle {
        objectName: "alertsBadge"
        visible: root.activeAlertCount > 0
        anchors.top: parent.top
        anchors.right: parent.right
        width: badgeText.implicitWidth + 8
        height: 14
        radius: height / 2
        color: "red"

        Text {
            id: badgeText

            objectName: "alertsBadgeText"
            anchors.centerIn: parent
            text: root.activeAlertCount
            color: Colors.text_1
            font: Fonts.text_medium_2
        }
    }

    MouseArea {
        objectName: "alertsButtonArea"
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.showAlerts()
    }
}
