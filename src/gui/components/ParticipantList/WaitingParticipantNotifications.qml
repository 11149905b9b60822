import QtQuick
import gui

// The notices about people waiting in the lobby.
WaitingParticipantListController {
    objectName: "waitingParticipantNotifications"
}
