import QtQuick
import gui

// The participant list panel; it slides in from the right edge while opened.
ParticipantListController {
    id: controller

    objectName: "participantListController"
    width: 280

    CVSidePanel {
        way: CVSidePanel.Way.FromLeft
    }
}
