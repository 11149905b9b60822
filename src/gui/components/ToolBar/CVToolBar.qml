import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import gui

// The live room's bottom tool bar: admin menu, local devices, participants, drawings, chat, adding a
// stream, the main viewer's layout and leaving the room. Pointing at most buttons opens a dropdown;
// the bar owns the confirmation and link dialogs of its actions and the layout options panel.
Control {
    id: root

    property bool hideToolBar: false
    // The live-room view the bar sits in: its dialogs and the layout options panel are centred on it.
    readonly property Item roomView: parent
    readonly property alias controller: toolBarController
    readonly property var access: toolBarController.roomAccess
    readonly property bool drawingsEnabled: access !== null && access.isRoomDrawingsEnabled
    readonly property bool chatsEnabled: access !== null && access.isRoomChatsEnabled

    signal openSidePanel(bool open, string integrationType)
    signal openDrawSidePanel(bool open)
    signal openChatSidePanel(bool open)

    function closePopups() {
        if (deviceActions.item)
            (deviceActions.item as CVToolbarMainDeviceActions).closePopups();
        adminDropdown.close();
        peopleDropdown.close();
        streamDropdown.close();
        layoutDropdown.close();
        closeTooltips();
    }

    function closeTooltips() {
        adminTooltip.close();
        chatTooltip.close();
        drawTooltip.close();
    }

    function untoggleDrawToolButton() {
        drawToolButton.buttonDown = false;
    }

    function toggleChatSidePanel(open) {
        chatButton.buttonDown = open;
        if (open)
            toggleParticipantList(false);
    }

    function toggleParticipantList(open) {
        peopleButton.buttonDown = open;
        if (open)
            toggleChatSidePanel(false);
    }

    function showLayoutOptions() {
        layoutOptionsView.showWithSelectedLayout(toolBarController.selectedLayout,
                                                 toolBarController.maxThumbnailsCount);
        layoutOptionsButton.buttonState = "Active";
        layoutOptionsButton.buttonDown = true;
    }

    function hideLayoutOptions() {
        layoutOptionsButton.buttonState = "Default";
        layoutOptionsButton.buttonDown = false;
        layoutOptionsView.visible = false;
    }

    height: 100
    width: parent ? parent.width : 0

    // The window's toasts stand above the bar while it shows, so that none covers its buttons.
    Component.onCompleted: ToastPlacement.bottomBar = root

    background: Rectangle {
        color: Colors.transparent
    }

    states: State {
        name: "hidingToolBar"
        when: root.hideToolBar
        PropertyChanges {
            target: root
            y: root.parent ? root.parent.height : 0
        }
    }

    transitions: Transition {
        NumberAnimation { property: "y"; duration: 700; easing.type: Easing.InOutCubic }
    }

    ToolBarController {
        id: toolBarController

        readonly property bool isViewOnlyMode: roomMode === Types.RoomMode.ViewOnly

        objectName: "toolBarController"
    }

    contentItem: RowLayout {
        id: buttonRow

        // What the buttons and their margins take, without the gaps between them.
        readonly property real buttonsWidth: adminButton.implicitWidth + adminButton.Layout.leftMargin
                                             + deviceActions.implicitWidth + peopleButton.implicitWidth
                                             + drawToolButton.implicitWidth + chatButton.implicitWidth
                                             + streamButton.implicitWidth + layoutOptionsButton.implicitWidth
                                             + exitButton.implicitWidth + exitButton.Layout.leftMargin
                                             + exitButton.Layout.rightMargin
        readonly property int gaps: {
            let shown = 0;
            for (let i = 0; i < buttonRow.children.length; ++i)
                if (buttonRow.children[i].visible)
                    shown++;
            return Math.max(1, shown - 1);
        }

        // 30 between neighbours where the bar has the room; a narrower bar (a window half a full-HD
        // screen wide) closes the gaps rather than pushing the last buttons past its edge.
        spacing: Math.max(0, Math.min(30, Math.floor((width - buttonsWidth) / gaps)))

        CVToolBarButton {
            id: adminButton

            objectName: "adminButton"
            Layout.leftMargin: 36
            clickable: false
            iconSource: IconSources.outline.admin
            buttonText: "Admin"
            disabled: !toolBarController.isAdminMenuAvailable
            buttonState: toolBarController.isAdminMenuAvailable ? "Default" : "Disabled"
            eventHandler.onEntered: {
                if (!toolBarController.isAdminMenuAvailable)
                    return;
                root.closePopups();
                adminDropdown.open();
            }

            // A user without any of the room's admin rights is told why the button does nothing.
            HoverHandler {
                onHoveredChanged: {
                    if (toolBarController.isAdminMenuAvailable)
                        return;
                    root.closePopups();
                    adminTooltip.open();
                }
            }

            CVTooltip {
                id: adminTooltip

                objectName: "adminTooltip"
                y: -height - 7
                parentHovered: adminButton.hovered
                text: "You do not have admin privileges in this room"
            }

            AdminDropdown {
                id: adminDropdown

                objectName: "adminDropdown"
                controller: toolBarController
                parentHovered: adminButton.hovered
                onDndConfirmation: dndInfoModal.open()
                onEndSessionConfirmation: endSessionModal.open()
            }
        }

        Item {
            Layout.fillWidth: true
        }

        Loader {
            id: deviceActions

            objectName: "deviceActionsLoader"
            active: toolBarController.mainDeviceStateController !== null
            sourceComponent: CVToolbarMainDeviceActions {
                controller: toolBarController.mainDeviceStateController
            }
        }

        CVToolBarButton {
            id: peopleButton

            objectName: "peopleButton"
            iconSource: IconSources.outline.users
            buttonText: "People"
            eventHandler.onEntered: {
                root.closePopups();
                peopleDropdown.open();
            }
            eventHandler.onClicked: {
                peopleDropdown.open();
                toolBarController.showParticipantList(peopleButton.buttonDown);
                root.toggleParticipantList(peopleButton.buttonDown);
            }

            Rectangle {
                objectName: "waitingBadge"
                visible: toolBarController.participantsWaitingCount !== 0
                x: parent.width - width
                width: 19
                height: 19
                radius: 10
                color: Colors.system_warning_4

                Text {
                    anchors.centerIn: parent
                    text: toolBarController.participantsWaitingCount
                    color: "white"
                    font: Fonts.small_medium
                }
            }

            PeopleDropdown {
                id: peopleDropdown

                objectName: "peopleDropdown"
                controller: toolBarController
                parentHovered: peopleButton.hovered
            }
        }

        CVToolBarButton {
            id: drawToolButton

            objectName: "drawToolButton"
            iconSource: IconSources.outline.brush
            buttonText: "Draw"
            disabled: toolBarController.isViewOnlyMode || !root.drawingsEnabled
            eventHandler.onClicked: {
                if (!drawToolButton.disabled)
                    root.openDrawSidePanel(drawToolButton.buttonDown);
            }

            HoverHandler {
                onHoveredChanged: {
                    if (root.drawingsEnabled)
                        return;
                    root.closePopups();
                    drawTooltip.open();
                }
            }

            CVTooltip {
                id: drawTooltip

                objectName: "drawTooltip"
                y: -height - 7
                parentHovered: drawToolButton.hovered
                text: "Your room admin has disabled drawings"
            }
        }

        CVToolBarButton {
            id: chatButton

            objectName: "chatButton"
            iconSource: IconSources.outline.two_messages
            buttonText: "Chat"
            disabled: !root.chatsEnabled
            eventHandler.onClicked: {
                if (!root.chatsEnabled)
                    return;
                root.openChatSidePanel(chatButton.buttonDown);
                root.toggleChatSidePanel(chatButton.buttonDown);
            }

            HoverHandler {
                onHoveredChanged: {
                    if (root.chatsEnabled)
                        return;
                    root.closePopups();
                    chatTooltip.open();
                }
            }

            CVTooltip {
                id: chatTooltip

                objectName: "chatTooltip"
                y: -height - 7
                parentHovered: chatButton.hovered
                text: "Your room admin has disabled chat"
            }

            UnreadBadge {
                id: unreadBadge

                count: toolBarController.unreadChatMessages
            }
        }

        CVToolBarButton {
            id: streamButton

            objectName: "streamButton"
            clickable: false
            iconSource: IconSources.outline.stream_start
            buttonText: "Stream"
            disabled: toolBarController.isViewOnlyMode
            buttonDown: toolBarController.isCapturingStream
            eventHandler.onEntered: {
                if (streamButton.disabled)
                    return;
                root.closePopups();
                streamDropdown.open();
            }

            StreamDropdown {
                id: streamDropdown

                objectName: "streamDropdown"
                controller: toolBarController
                parentHovered: streamButton.hovered
                onOpenDAMSidePanel: (open, integrationType) => root.openSidePanel(open, integrationType)
                onOpenRemoteBoxHubsStartModal: remoteBoxHubsStartModal.open()
                onOpenRemoteFrameIOStartModal: remoteFrameIOStartModal.open()
            }
        }

        CVToolBarButton {
            id: layoutOptionsButton

            objectName: "layoutOptionsButton"
            iconSource: IconSources.outline.grid_01
            buttonText: "Layout"
            buttonState: "Default"
            eventHandler.onEntered: {
                root.closePopups();
                if (!layoutOptionsView.visible)
                    layoutDropdown.open();
            }
            eventHandler.onClicked: {
                root.closePopups();
                if (layoutOptionsView.visible)
                    root.hideLayoutOptions();
                else
                    root.showLayoutOptions();
            }

            LayoutOptionsDropdown {
                id: layoutDropdown

                objectName: "layoutDropdown"
                controller: toolBarController
                parentHovered: layoutOptionsButton.hovered
                onViewLayoutOptions: {
                    root.closePopups();
                    root.showLayoutOptions();
                }
            }
        }

        Item {
            Layout.fillWidth: true
        }

        ExitButton {
            id: exitButton

            objectName: "exitButton"
            Layout.leftMargin: -15
            Layout.rightMargin: 21
            onExit: toolBarController.exitRoom()
        }
    }

    CVModal {
        id: dndInfoModal

        objectName: "dndInfoModal"
        modalContainer: root.roomView
        modalSize: CVModal.ModalSize.Small
        title: "<b>Do not disturb</b>"
        description: "When <b>Do not disturb</b> is enabled, new<br>participants can't join the room until<br>approved by a <b>Room admin</b>."
        confirmButtonText: "OK"
        showCancelButton: false
        onConfirm: close()
        onCancel: close()
    }

    CVModal {
        id: endSessionModal

        objectName: "endSessionModal"
        modalContainer: root.roomView
        modalSize: CVModal.ModalSize.Small
        title: "<b>End session</b>"
        description: "Ending the session will remove all participants from this room. Admins will remain in the room."
        confirmButtonText: "CONFIRM"
        cancelButtonText: "CANCEL"
        showCancelButton: true
        onConfirm: {
            close();
            toolBarController.endSession();
        }
        onCancel: close()
    }

    RemoteAppStartModal {
        id: remoteFrameIOStartModal

        objectName: "remoteFrameIOStartModal"
        modalContainer: root.roomView
        title: "Frame.io stream"
        descriptionText: "Please paste your review link below"
        // A refused link stays in the open dialog for correction, with the reason under it.
        onConfirm: {
            if (!toolBarController.isFrameIOReviewLinkValid(url)) {
                errorText = "This is not a Frame.io review link. Paste the link that starts with https://f.io/ or https://app.frame.io/reviews/.";
                return;
            }
            toolBarController.startRemoteWebApp("Frame.io", url);
            closeModal();
        }
    }

    RemoteAppStartModal {
        id: remoteBoxHubsStartModal

        objectName: "remoteBoxHubsStartModal"
        modalContainer: root.roomView
        title: "Box Hubs stream"
        descriptionText: "Please paste the Box Hubs link below"
        onConfirm: {
            if (!toolBarController.isBoxHubsLinkValid(url)) {
                errorText = "This is not a Box Hubs link. Paste the link that starts with https://app.box.com/hubs.";
                return;
            }
            toolBarController.startRemoteWebApp("Box Hubs", url);
            closeModal();
        }
    }

    RemoteAppStartModal {
        id: remoteWebAppStartModal

        objectName: "remoteWebAppStartModal"
        modalContainer: root.roomView
        title: "Web app"
        descriptionText: "Please paste your URL below"
        onConfirm: {
            toolBarController.startRemoteWebApp("Web App", url);
            closeModal();
        }
    }

    LayoutOptionsView {
        id: layoutOptionsView

        objectName: "layoutOptionsView"
        parent: root.roomView
        visible: false
        anchors.centerIn: parent
        onCancel: root.hideLayoutOptions()
        onLayoutSaved: (selectedLayout, count) => {
            root.hideLayoutOptions();
            toolBarController.selectedLayout = selectedLayout;
            toolBarController.maxThumbnailsCount = count;
        }
    }
}
