import QtQuick
import QtQuick.Layouts
import gui

// The lobby's top strip: the logo leads back to the dashboard, then the help menu and the user's name,
// whose card opens on hover. Only one of the help dropdown and the card is open at a time.
LobbyTopBarController {
    id: root

    function closePopups() {
        helpMenuButton.close();
        userDropdown.close();
    }

    objectName: "topBarController"
    width: parent ? parent.width : 0
    height: 48

    Rectangle {
        anchors.fill: parent
        color: Colors.background_dark_100
    }

    RowLayout {
        anchors.fill: parent
        spacing: 10

        CVIcon {
            objectName: "lobbyLogo"
            Layout.preferredWidth: 113
            Layout.preferredHeight: 24
            Layout.leftMargin: 15
            width: 113
            height: 24
            source: IconSources.filled.corvanta_logo

            MouseArea {
                objectName: "lobbyLogoMouseArea"
                anchors.fill: parent
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                onClicked: root.backToDashboard()
            }
        }

        Item {
            Layout.fillWidth: true
        }

        HelpMenuButton {
            id: helpMenuButton

            objectName: "helpMenuButton"
            onEntered: root.closePopups()
            onShowLiveChatModal: root.showLiveChatModal()
            onShowHelpCenterModal: root.showHelpCenterModal()
        }

        Text {
            id: userName

            objectName: "userNameText"
            Layout.rightMargin: 15
            text: root.userDisplayName
            textFormat: Text.PlainText
            font: Fonts.text_medium_1
            color: Colors.text_1

            MouseArea {
                id: userNameMouseArea

                objectName: "userNameMouseArea"
                anchors.fill: parent
                hoverEnabled: true
                cursorShape: Qt.ArrowCursor
                onEntered: {
                    root.closePopups();
                    if (userDropdown.enabled)
                        userDropdown.open();
                }
            }

            LobbyUserDropdown {
                id: userDropdown

                objectName: "userDropdown"
                controller: root
                parentHovered: enabled && userNameMouseArea.containsMouse
            }
        }
    }
}
