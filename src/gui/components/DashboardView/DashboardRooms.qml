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
        const p = optionsItem.mapToItem(dashboardRooms.contentItem, optionsItem.width / 2, optionsItem.height / 2);
        const clearance = 16;
        const visibleRight = dashboardRooms.contentX + dashboardRooms.width;
        const xOffset = Math.max(0, p.x + roomOptionsDropdown.width - visibleRight + clearance);
        roomOptionsDropdown.x = p.x - xOffset;
        const visibleBottom = dashboardRooms.contentY + dashboardRooms.height;
        const yOffset = Math.max(0, p.y + roomOptionsDropdown.height - visibleBottom + clearance);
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

    // What of the grid shows: the rows scrolled up leave off 10 below the bar above, as the grid's own edge
    // would cut them. While the grid is at its top, and nothing of a card lies that high, the edge lies
    // higher, as far as a hovered card of the first row draws, so that its glow shows whole; it comes down
    // to its place as the grid scrolls, never above a card.
    Item {
        id: roomsClip

        // How far above its place the edge lies.
        readonly property real glowRoom: Math.max(0, dashboardRooms.hoverReach - dashboardRooms.topMargin
                                                  - Math.max(0, scrollBar.offset))

        objectName: "dashboardRoomsClip"
        anchors.top: dashboardBodyBar.bottom
        anchors.topMargin: 10 - glowRoom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        clip: true

        // The room grid as a list of rows of cards: it makes rows only for the part on screen and near it,
        // so a thousand rooms cost what a screenful does, and as it scrolls it fills a row that left the
        // screen with the rooms of the one that comes in rather than building the row anew (Qt 6.4's
        // GridView pools no delegates whatever `reuseItems` says; its ListView does). It scrolls by the
        // wheel handler and the scroll bar; drags never do.
        ListView {
            id: dashboardRooms

            readonly property int columns: dashboardScreen.getGridColumns(dashboardViewController.width)
            // A card's place in the grid: its size with the gap of 32 after it.
            readonly property real cellWidth: (dashboardViewController.width - 98 - (columns - 1) * 32) / columns + 32
            readonly property real cellHeight: (cellWidth - 32) / 1.777 + 32
            // How far above its resting place a hovered card draws: it grows by 9 % about its centre, and its
            // glow reaches 20 pixels, grown alike, beyond it (DashboardRoom).
            readonly property real hoverReach: Math.ceil((cellHeight - 32) * 0.09 / 2 + 20 * 1.09)

            objectName: "dashboardRoomsGrid"
            // In place whatever the clip's edge: 10 below the bar above, as high as the rest of the screen. Its
            // height never follows the edge: a grid whose height changes puts its rows back within its
            // bounds at once, and so moves the edge again.
            y: roomsClip.glowRoom
            width: parent.width
            height: dashboardScreen.height - dashboardBodyBar.y - dashboardBodyBar.height - 10
            leftMargin: 40
            topMargin: 20
            bottomMargin: 50
            // The clip around it cuts the rows instead.
            clip: false
            boundsBehavior: Flickable.StopAtBounds
            interactive: false
            // Whole pixels, so that a resting card keeps its place within a pixel while the grid scrolls and
            // its copy need not be drawn again (DashboardRoom).
            pixelAligned: true
            reuseItems: true
            // No current row: it would be kept, and shown, wherever the grid scrolls.
            currentIndex: -1
            ScrollBar.vertical: scrollBar
            model: DashboardRoomsModel {
                rooms: dashboardScreen.dashboardState ? dashboardScreen.dashboardState.dashboardRooms : []
                columns: dashboardRooms.columns
                // The rooms at the top stay in view: the row that now holds the first of them comes to the
                // top, once the rows have their new height.
                onRowsRelaid: previousColumns => {
                    const topRow = dashboardRooms.indexAt(1, dashboardRooms.contentY + 1);
                    if (topRow > 0) {
                        const row = Math.floor(topRow * previousColumns / columns);
                        Qt.callLater(() => dashboardRooms.positionViewAtIndex(row, ListView.Beginning));
                    }
                }
            }

            delegate: Item {
                id: cardRow

                required property var rowRooms

                objectName: "dashboardRoomRow"
                width: dashboardRooms.columns * dashboardRooms.cellWidth
                height: dashboardRooms.cellHeight
                // A grown card's glow reaches over its neighbours: its row and the card draw above theirs.
                z: cardRepeater.raised ? 1 : 0

                // A row kept for reuse is hidden, not only left out of the scene's drawing, so that neither the
                // pointer nor a search of the shown cards meets it. Put back on screen, it shows its cards at rest
                // at once, not the end of the hover animation one of them had where the row was before.
                ListView.onPooled: visible = false
                ListView.onReused: {
                    visible = true;
                    for (let i = 0; i < cardRepeater.count; ++i)
                        (cardRepeater.itemAt(i) as DashboardRoom).settle();
                }

                Repeater {
                    id: cardRepeater

                    readonly property bool raised: {
                        for (let i = 0; i < count; ++i) {
                            const card = itemAt(i) as DashboardRoom;
                            if (card && !card.resting)
                                return true;
                        }
                        return false;
                    }

                    model: dashboardRooms.columns

                    // The last row's places beyond its rooms hold hidden cards without a room.
                    delegate: DashboardRoom {
                        required property int index
                        readonly property bool holdsRoom: index < cardRow.rowRooms.length

                        x: index * dashboardRooms.cellWidth
                        z: resting ? 0 : 1
                        backdrop: dashboardScreen.color
                        visible: holdsRoom
                        roomInfo: holdsRoom ? cardRow.rowRooms[index] : undefined

                        onOptionsClicked: (roomInfo, optionsItem) => {
                            dashboardScreen.activeOptionsItem = optionsItem;
                            roomOptionsDropdown.show(roomInfo);
                            dashboardScreen.positionRoomOptionsDropdown(optionsItem);
                        }
                    }
                }
            }

            WheelHandler {
                onWheel: event => {
                    roomOptionsDropdown.close();
                    scrollBar.scrollElements(event);
                }
            }
        }
    }

    DashboardRoomDropdown {
        id: roomOptionsDropdown

        objectName: "roomOptionsDropdown"
        // In the grid's content, so that it moves with its tile.
        parent: dashboardRooms.contentItem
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
        readonly property real offset: dashboardRooms.contentY - dashboardRooms.originY + dashboardRooms.topMargin

        objectName: "roomsScrollBar"
        frame: dashboardScreen
        stepSize: 0.045
        isScrollBarNeeded: dashboardRooms.height < dashboardRooms.contentHeight + dashboardRooms.topMargin
                           + dashboardRooms.bottomMargin
    }
}
