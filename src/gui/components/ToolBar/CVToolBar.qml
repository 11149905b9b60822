import QtQuick
import gui

// The live room's tool bar. It slides away (its height goes to 0) while it is hidden; the views open
// the side panels on its signals and tell it back which panels are open.
Rectangle {
    id: root

    property bool hideToolBar: false
    property bool drawToolToggled: false
    property bool chatToggled: false
    property bool participantListToggled: false
    readonly property alias controller: toolBarController

    signal openSidePanel(bool open, string integrationType)
    signal openDrawSidePanel(bool open)
    signal openChatSidePanel(bool open)

    function untoggleDrawToolButton() {
        root.drawToolToggled = false;
    }
    function toggleChatSidePanel(open) {
        root.chatToggled = open;
    }
    function toggleParticipantList(open) {
        root.participantListToggled = open;
    }
    function closePopups() {
    }

    implicitHeight: 64
    height: root.hideToolBar ? 0 : implicitHeight
    clip: true
    color: Colors.background_dark_100

    ToolBarController {
        id: toolBarController

        objectName: "toolBarController"
        anchors.fill: parent
    }

    // The chat's button, with the count of messages that came while the chat was closed.
    CVButton {
        objectName: "chatButton"
        anchors.centerIn: parent
        iconSource: IconSources.filled.message_text
        checkable: true
        checked: root.chatToggled
        onClicked: root.openChatSidePanel(!root.chatToggled)

        Rectangle {
            visible: toolBarController.unreadChatMessages > 0
            anchors.top: parent.top
            anchors.right: parent.right
            width: unreadText.implicitWidth + 8
            height: 14
            radius: 7
            color: "red"

            Text {
                id: unreadText

                anchors.centerIn: parent
                text: toolBarController.unreadChatMessages > 99 ? "99+" : toolBarController.unreadChatMessages
                color: Colors.text_1
                font: Fonts.text_medium_2
            }
        }
    }
}
