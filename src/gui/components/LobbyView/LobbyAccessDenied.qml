import QtQuick
import QtQuick.Layouts
import gui

// Shown when the room's host turned the entry request down; it covers the whole lobby, top bar included.
Rectangle {
    id: root

    property var controller: null

    anchors.fill: parent
    color: Colors.background_dark_100

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Item {
            Layout.fillHeight: true
            Layout.minimumHeight: 5
        }

        CVLabel {
            id: roomNameLabel

            objectName: "accessDeniedTitle"
            Layout.alignment: Qt.AlignHCenter
            Layout.fillWidth: true
            Layout.leftMargin: 10
            Layout.rightMargin: 10
            text: qsTr("The host did not grant you access")
            color: Colors.text_1
            currentFont: Fonts.display_regular_3
            font: Fonts.display_regular_3
            wrapMode: Text.WordWrap
        }

        CVLabel {
            id: roomOwnerLabel

            objectName: "accessDeniedExplanation"
            Layout.topMargin: 9
            Layout.alignment: Qt.AlignHCenter
            Layout.fillWidth: true
            Layout.leftMargin: 10
            Layout.rightMargin: 10
            text: qsTr("If you were invited to this room, please contact the person who invited you.")
            color: Colors.text_6
            currentFont: Fonts.heading_regular_5
            font: Fonts.heading_regular_5
            wrapMode: Text.WordWrap
        }

        CVActionButton {
            objectName: "backToDashboardButton"
            Layout.topMargin: 50
            Layout.alignment: Qt.AlignHCenter
            actionText: qsTr("BACK TO DASHBOARD")
            font: Fonts.small_medium
            onClicked: root.controller.backToDashboard()
        }

        Item {
            Layout.fillHeight: true
            Layout.minimumHeight: 5
        }
    }
}
