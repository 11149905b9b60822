import QtQuick
import QtQuick.Layouts
import gui

// The participant list panel; it slides in from the right edge while opened. Its waiting section
// lists the people asking to enter a locked room.
ParticipantListController {
    id: controller

    objectName: "participantListController"
    width: 280

    // Whoever is listed here has been seen: their notification cards go.
    function hideWaitingNotifications() {
        if (opened && waitingList.visible)
            waitingList.hideNotifications();
    }

    onOpenedChanged: hideWaitingNotifications()

    CVSidePanel {
        way: CVSidePanel.Way.FromLeft

        ColumnLayout {
            anchors.fill: parent
            anchors.margins: 15
            spacing: 12

            Text {
                objectName: "waitingHeading"
                text: "WAITING (" + waitingList.participantCount + ")"
                textFormat: Text.PlainText
                font: Fonts.overline_semibold
                color: Colors.text_8
                visible: waitingList.visible
            }

            WaitingParticipantList {
                id: waitingList

                Layout.fillWidth: true
                Layout.preferredHeight: implicitHeight
                rowWidth: width
                onVisibleChanged: controller.hideWaitingNotifications()
            }

            Item {
                Layout.fillHeight: true
            }
        }
    }
}
