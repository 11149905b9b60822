import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import gui

// The options menu of a room tile: the entries the user's rights in the room allow, each handed to the
// grid's `dashboardRoomsController`. One menu serves every tile; `show` fills it for one room.
CVDropdownPopup {
    id: roomOptionsDropdown

    property string roomHash: ""
    property string roomId: ""
    property string roomName: ""
    property bool isPublic: false
    property bool canInvite: false
    property bool canUpdate: false
    property bool canDelete: false
    property bool canAttachDevice: false

    signal deleteRoomPopup(string roomName, string roomId)

    function show(roomInfo) {
        if (!roomInfo) {
            console.error("No room info");
            return;
        }
        roomHash = roomInfo.hash || "";
        roomId = roomInfo.id || "";
        roomName = roomInfo.displayName || "";
        isPublic = !!roomInfo.isPublic;
        canInvite = !!roomInfo.canInvite;
        canUpdate = !!roomInfo.canUpdate;
        canDelete = !!roomInfo.canDelete;
        canAttachDevice = !!roomInfo.canAttachDevice;
        open();
    }

    // Runs the entry's action while the grid's controller is there, then closes the menu in any case.
    function act(action) {
        if (dashboardRoomsController)
            action(dashboardRoomsController);
        close();
    }

    persistPopup: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnReleaseOutside
    width: base.implicitWidth
    height: base.implicitHeight
    popupContent: null

    // A plain container: the menu draws its own background rather than the dropdown frame's.
    contentItem: StackView {
        implicitWidth: base.implicitWidth
        implicitHeight: base.implicitHeight

        Rectangle {
            width: base.implicitWidth
            height: base.implicitHeight
            border.width: 1
            border.color: "#1eFFFFFF"
            color: Colors.background_theme_light
            radius: 6
        }

        ColumnLayout {
            id: base

            spacing: 0

            CVDropdownItem {
                objectName: "copyRoomLinkItem"
                buttonText: "Copy room link"
                buttonColor: Colors.text_1
                onClicked: roomOptionsDropdown.act(controller => controller.copyRoomLink(roomOptionsDropdown.roomHash))
            }

            CVDropdownItem {
                objectName: "roomAccessItem"
                buttonText: "Room access"
                buttonColor: Colors.text_1
                visible: roomOptionsDropdown.canInvite
                onClicked: roomOptionsDropdown.act(controller => controller.showRoomAccessPopup(
                    roomOptionsDropdown.roomHash, roomOptionsDropdown.roomId, roomOptionsDropdown.isPublic))
            }

            CVDropdownItem {
                objectName: "roomSettingsItem"
                buttonText: "Room settings"
                buttonColor: Colors.text_1
                visible: roomOptionsDropdown.canUpdate
                onClicked: roomOptionsDropdown.act(controller => controller.showRoomSettingsPopup(
                    roomOptionsDropdown.roomId, roomOptionsDropdown.roomName, roomOptionsDropdown.isPublic))
            }

            CVDropdownItem {
                objectName: "recordingsItem"
                buttonText: "Recordings"
                buttonColor: Colors.text_1
                onClicked: roomOptionsDropdown.act(
                    controller => Qt.openUrlExternally(controller.getRecordingsURL(roomOptionsDropdown.roomId)))
            }

            CVDropdownItem {
                objectName: "removeRoomItem"
                buttonText: "Remove room from dashboard"
                buttonColor: Colors.text_1
                visible: !roomOptionsDropdown.canDelete
                onClicked: {
                    removeRoomPopup.open();
                    roomOptionsDropdown.close();
                }

                // Placed in the grid, so that it stays open and centred there once the menu has closed.
                RemoveRoomFromDashboard {
                    id: removeRoomPopup

                    objectName: "removeRoomPopup"
                    parent: dashboardScreen
                    controller: dashboardRoomsController
                    roomName: roomOptionsDropdown.roomName
                    onConfirm: {
                        if (dashboardRoomsController)
                            dashboardRoomsController.removeRoomFromDashboard(roomOptionsDropdown.roomId);
                        close();
                    }
                }
            }

            CVDropdownItem {
                objectName: "appleTVItem"
                buttonText: "Apple TV sign-in"
                buttonColor: Colors.text_1
                visible: roomOptionsDropdown.canAttachDevice
                onClicked: roomOptionsDropdown.act(controller => controller.showAppleTVPopup(roomOptionsDropdown.roomId))
            }

            CVDropdownItem {
                objectName: "streamOnlyItem"
                buttonText: "Stream only"
                buttonColor: Colors.text_1
                onClicked: roomOptionsDropdown.act(controller => controller.streamOnlyRoom(roomOptionsDropdown.roomHash))
            }

            CVDropdownItem {
                objectName: "deleteRoomItem"
                buttonText: "Delete room"
                buttonColor: Colors.text_1
                visible: roomOptionsDropdown.canDelete
                onClicked: {
                    roomOptionsDropdown.close();
                    roomOptionsDropdown.deleteRoomPopup(roomOptionsDropdown.roomName, roomOptionsDropdown.roomId);
                }
            }
        }
    }
}
