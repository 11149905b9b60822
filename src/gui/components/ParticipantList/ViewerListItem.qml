import QtQuick
import QtQuick.Layouts
import gui

// The row of someone who only watches; its only action is the removal from the room.
ViewerListItemController {
    id: root

    property var modalContainer

    // The row is a child of its section's column layout, which sizes it: a width bound to the column
    // would be overridden by the layout and feed back into the column's own implicit width.
    implicitHeight: content.implicitHeight
    Layout.fillWidth: true

    RowLayout {
        id: content

        width: root.width
        spacing: 18

        CVAvatar {
            avatarType: CVAvatar.AvatarType.ListView
            avatarText: root.stream ? root.stream.userNameInitials : "-"
            isActiveSpeaker: false
            isMuted: true
        }

        CVTextElide {
            objectName: "rowName"
            text: root.stream ? root.stream.name : "Unknown"
        }

        Item {
            Layout.fillWidth: true
        }

        ParticipantRowMenuButton {
            id: menuButton

            objectName: "rowMenuButton"
            visible: root.stream !== null && root.stream.roomAccess !== null
                     && root.stream.roomAccess.userCanKickFromRoom
            Layout.leftMargin: -10
            Layout.rightMargin: 15
            onClicked: viewerMenu.visible = !viewerMenu.visible
        }
    }

    CVLoader {
        id: viewerMenu

        contentComponent: CVTooltipWindow {
            visible: viewerMenu.visible
            anchorItem: menuButton.menuIcon
            anchorOffset: Qt.point(-removeItem.width, 20)

            StreamMenuItem {
                id: removeItem

                text: "Remove from room"
                iconSource: IconSources.filled.stop
                iconColor: Colors.system_warning_4
                checkable: false
                anchors.bottomMargin: 4
                onClicked: {
                    removeModal.open();
                    viewerMenu.visible = false;
                }
            }
        }
    }

    RemoveParticipantModal {
        id: removeModal

        parent: root.modalContainer ? root.modalContainer : root
        streamMenuController: root.stream
    }
}
