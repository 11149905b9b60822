import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import gui

// The dashboard's body: the greeting, the field for joining by link, the credits and the create-room
// button above a scrolling grid of room tiles whose column count follows the view's width. It owns the
// tiles' options menu and the confirmation before a room is deleted.
Rectangle {
    id: dashboardScreen

    property var dashboardState
    property DashboardRoomsController dashboardRoomsController
    property Item activeOptionsItem: null
    readonly property bool canCreateRooms: !!dashboardState && !dashboardState.isUserGuest
                                           && dashboardState.unusedCreditsCount > 0

    // Beside the options button, moved left and up just enough to stay 16 inside the visible area.
    function positionRoomOptionsDropdown(optionsItem) {
        if (!optionsItem)
            return;
        const p = optionsItem.mapToItem(dashboardBody, optionsItem.width / 2, optionsItem.height / 2);
        const clearance = 16;
        const xOffset = Math.max(0, p.x + roomOptionsDropdown.width - flickableContainer.width + clearance);
        roomOptionsDropdown.x = p.x - xOffset;
        const yOffset = Math.max(0, p.y + roomOptionsDropdown.height - scrollBar.offset - flickableContainer.height
                                     + clearance);
        roomOptionsDropdown.y = p.y - yOffset;
    }

    function setName() {
        return "Welcome back, " + (dashboardState ? dashboardState.userDisplayName : "");
    }

    function getGridColumns(windowWidth) {
        if (windowWidth >= 1920)
            return 4;
        if (windowWidth >= 1080)
            return 3;
        if (windowWidth >= 480)
            return 2;
        return 1;
    }

    color: "black"

    RowLayout {
        id: dashboardBodyBar

        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 50
        anchors.rightMargin: 50
        spacing: 25

        ColumnLayout {
            Text {
                text: "Dashboard"
                font: Fonts.heading_medium_6
                color: "#a8a8a8"
            }

            Text {
                objectName: "greeting"
                Layout.alignment: Qt.AlignLeft
                text: dashboardScreen.setName()
                textFormat: Text.PlainText
                font: Fonts.heading_medium_5
                color: Colors.text_1
            }
        }

        Item {
            Layout.fillWidth: true
        }

        CVLinkInput {
            Layout.alignment: Qt.AlignRight
            onOpenLink: link => dashboardViewController.joinRoomWithLink(link)
        }

        Text {
            objectName: "creditsText"
            Layout.alignment: Qt.AlignRight
            visible: dashboardScreen.canCreateRooms
            text: "Room credits: " + (dashboardState ? dashboardState.unusedCreditsCount : 0)
            font.family: Fonts.small_medium.family
            font.pointSize: 10
            color: Colors.text_1
        }

        Rectangle {
            objectName: "createRoomButton"
            Layout.alignment: Qt.AlignRight
            Layout.preferredWidth: 40
            Layout.preferredHeight: 40
            visible: dashboardScreen.canCreateRooms
            color: "red"

            Rectangle {
                anchors.centerIn: parent
                width: 15
                height: 2
                color: Colors.text_1
            }

            Rectangle {
                anchors.centerIn: parent
                width: 2
                height: 15
                color: Colors.text_1
            }

            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: {
                    if (dashboardScreen.dashboardRoomsController)
                        dashboardScreen.dashboardRoomsController.showCreateRoomPopup();
                }
            }
        }
    }

    DashboardEmptyState {
        objectName: "emptyDashboard"
        anchors.top: dashboardBodyBar.bottom
        anchors.topMargin: 120
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(560, parent.width - 80)
        visible: !!dashboardScreen.dashboardState && !dashboardScreen.dashboardState.isLoading
                 && dashboardScreen.dashboardState.dashboardRooms.length === 0
        isGuest: !!dashboardScreen.dashboardState && dashboardScreen.dashboardState.isUserGuest
        canCreateRooms: dashboardScreen.canCreateRooms
    }

    Flickable {
        id: flickableContainer

        objectName: "roomsFlickable"
        anchors.top: dashboardBodyBar.bottom
        anchors.topMargin: 10
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        clip: true
        contentHeight: dashboardBody.height + 30
        boundsBehavior: Flickable.StopAtBounds
        // The wheel handler and the scroll bar scroll the grid; drags never do.
        interactive: false
        ScrollBar.vertical: scrollBar

        ColumnLayout {
            id: dashboardBody

            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.topMargin: 20

            // A positioner rather than a grid layout: the tiles size themselves, and Qt 6.4's grid layout
            // can lay out a tile that its repeater has just destroyed when the view resizes at once.
            Grid {
                id: dashboardRooms

                objectName: "dashboardRoomsGrid"
                columns: dashboardScreen.getGridColumns(dashboardViewController.width)
                rowSpacing: 32
                columnSpacing: 32
                Layout.alignment: Qt.AlignLeft
                Layout.leftMargin: 40
                Layout.rightMargin: 40
                Layout.bottomMargin: 20

                Repeater {
                    id: repeater

                    model: dashboardScreen.dashboardState ? dashboardScreen.dashboardState.dashboardRooms : []

                    DashboardRoom {
                        required property int index

                        roomInfo: dashboardScreen.dashboardState ? dashboardScreen.dashboardState.dashboardRooms[index]
                                                                 : null
                        onOptionsClicked: (roomInfo, optionsItem) => {
                            dashboardScreen.activeOptionsItem = optionsItem;
                            roomOptionsDropdown.show(roomInfo);
                            dashboardScreen.positionRoomOptionsDropdown(optionsItem);
                        }
                    }
                }
            }

            DashboardRoomDropdown {
                id: roomOptionsDropdown

                objectName: "roomOptionsDropdown"
                onDeleteRoomPopup: (roomName, roomId) => deleteRoomPopup.show(roomName, roomId)
            }

            Connections {
                target: roomOptionsDropdown

                function onWidthChanged() {
                    dashboardScreen.positionRoomOptionsDropdown(dashboardScreen.activeOptionsItem);
                }

                function onHeightChanged() {
                    dashboardScreen.positionRoomOptionsDropdown(dashboardScreen.activeOptionsItem);
                }

                function onClosed() {
                    dashboardScreen.activeOptionsItem = null;
                }
            }
        }

        CVModal {
            id: deleteRoomPopup

            property string roomId: ""

            function show(roomName, roomId) {
                deleteRoomPopup.roomId = roomId;
                description = "This room will be permantenly deleted: " + roomName;
                open();
            }

            objectName: "deleteRoomPopup"
            modalContainer: dashboardScreen
            title: "Delete room"
            descriptionFormat: Text.PlainText
            confirmButtonText: "DELETE"
            showCancelButton: true
            modalSize: CVModal.ModalSize.Small
            persistPopup: true
            onConfirm: {
                if (dashboardScreen.dashboardRoomsController)
                    dashboardScreen.dashboardRoomsController.deleteRoom(roomId);
                close();
            }
            onCancel: close()
        }

        CVScrollBar {
            id: scrollBar

            // Pixels scrolled from the top of the content.
            readonly property real offset: 1 - size === 0 ? 0
                                           : (1 - size) * flickableContainer.contentHeight * (position / (1 - size))

            objectName: "roomsScrollBar"
            frame: dashboardScreen
            stepSize: 0.045
            isScrollBarNeeded: dashboardScreen.height < dashboardRooms.height
        }

        WheelHandler {
            onWheel: event => {
                roomOptionsDropdown.close();
                scrollBar.scrollElements(event);
            }
        }
    }
}
