import QtQuick
import QtQuick.Layouts
import gui

// Everybody waiting to enter, with admit and deny for each and for all; the waiting section of the
// participant list.
WaitingParticipantListController {
    id: controller

    // The width the rows take: the participant list's scroll area.
    property real rowWidth: width

    objectName: "waitingParticipantListController"
    visible: participantCount !== 0
    implicitHeight: column.implicitHeight

    ColumnLayout {
        id: column

        width: parent.width
        spacing: 20

        Repeater {
            model: controller.waitingParticipants // qmllint disable type

            WaitingParticipant {
                required property var modelData

                objectName: "waitingRow"
                Layout.preferredWidth: controller.rowWidth
                isNotification: false
                participantData: modelData
                handler: controller
            }
        }

        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            spacing: 8

            CVBackgroundButton {
                objectName: "admitAllButton"
                buttonText: "ADMIT ALL"
                size: CVBackgroundButton.Size.Medium
                theme: CVBackgroundButton.Theme.Light
                verticalPadding: 5
                horizontalPadding: 10
                onClicked: controller.admitAll()
            }
            CVBackgroundButton {
                objectName: "denyAllButton"
                buttonText: "DENY ALL"
                size: CVBackgroundButton.Size.Medium
                theme: CVBackgroundButton.Theme.Dark
                verticalPadding: 5
                horizontalPadding: 10
                onClicked: controller.denyAll()
            }
        }
    }
}
