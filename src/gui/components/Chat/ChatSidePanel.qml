import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import gui

// The live room's chat panel; it slides in from the right edge while opened. Pages of messages with
// "LOAD MORE", a menu per own message, the input, and for those allowed: delete all chats or download
// them for a range of days.
ChatSidePanelController {
    id: controller

    property string roomName: ""

    // The next turn of the event loop, once the new rows are laid out.
    function scrollRequested() {
        scrollLater.restart();
    }

    objectName: "chatSidePanelController"
    width: 365

    onEditingMessageContentChanged: chatInput.text = controller.editingMessageContent
    onVisibleChanged: {
        if (visible)
            scrollRequested();
        chatInput.cancel();
    }

    CVSidePanel {
        id: sidePanel

        way: CVSidePanel.Way.FromLeft
        clip: true

        Item {
            id: content

            anchors.fill: parent
            anchors.topMargin: 6
            anchors.leftMargin: 9
            anchors.rightMargin: 9
            anchors.bottomMargin: 9

            CVChip {
                id: chatsChip

                objectName: "chatsChip"
                anchors.top: parent.top
                anchors.left: parent.left
                chipType: CVChip.ChipType.PanelInfo
                chipIcon: IconSources.filled.message_text
                chipText: controller.itemsListModel.messagesCount > 0 ? String(controller.itemsListModel.messagesCount) : ""
                onEntered: {
                    if (controller.isChatsDeleteEnabled || controller.isChatsDownloadEnabled)
                        chatsMenu.open();
                }

                CVDropdownPopup {
                    id: chatsMenu

                    objectName: "chatsMenu"
                    x: -5
                    y: chatsChip.height + 4
                    parentHovered: chatsChip.hovered

                    popupContent: CVDropdownBase {
                        size: CVDropdownBase.Size.Small
                        theme: CVDropdownBase.Theme.Dark
                        dropdownItem: ColumnLayout {
                            spacing: 0

                            CVDropdownItem {
                                objectName: "deleteAllChatsItem"
                                Layout.fillWidth: true
                                visible: controller.isChatsDeleteEnabled
                                style: CVDropdownItem.Style.None
                                size: CVDropdownItem.Size.Small
                                buttonText: "Delete all chats"
                                onClicked: {
                                    exportModal.close();
                                    clearModal.open();
                                }
                            }

                            CVDropdownItem {
                                objectName: "downloadChatsItem"
                                Layout.fillWidth: true
                                visible: controller.isChatsDownloadEnabled
                                style: CVDropdownItem.Style.None
                                size: CVDropdownItem.Size.Small
                                buttonText: "Download chats"
                                onClicked: {
                                    clearModal.close();
                                    exportModal.open();
                                }
                            }
                        }
                    }
                }
            }

            CVButton {
                objectName: "closeChatButton"
                anchors.top: parent.top
                anchors.right: parent.right
                iconSource: IconSources.filled.close_window
                iconWidth: 24
                iconHeight: 24
                noPadding: true
                onClicked: {
                    chatInput.cancel();
                    controller.opened = false;
                }
            }

            // The history cannot be read now (what is written waits), or its earlier messages were lost
            // with an unreadable history file and what is written from now on is kept.
            // The frame takes the text's height, or none while it is hidden: a wrapped text that sets
            // its own height from its implicit one lays itself out again in a loop.
            Item {
                id: historyNotice

                anchors.top: chatsChip.bottom
                anchors.topMargin: noticeText.visible ? 10 : 0
                anchors.left: parent.left
                anchors.right: parent.right
                height: noticeText.visible ? noticeText.implicitHeight : 0

                Text {
                    id: noticeText

                    objectName: "historyUnreadableNotice"
                    width: parent.width
                    visible: controller.historyUnreadable || controller.historyError !== ""
                    text: controller.historyError !== ""
                          ? controller.historyError + ". Messages written now are sent once it can be used."
                          : "The chat history could not be read, so earlier messages are not shown. New messages are kept."
                    wrapMode: Text.WordWrap
                    font: Fonts.text_regular_2
                    color: Colors.text_6
                }
            }

            // Views exist only for the messages on screen and near it: a chat of thousands of messages
            // would otherwise build a view for every one of them each time the list changes.
            ListView {
                id: messageArea

                objectName: "messageArea"
                anchors.top: historyNotice.bottom
                anchors.topMargin: 10
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: chatInput.top
                anchors.bottomMargin: 10
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                cacheBuffer: 600
                model: controller.itemsListModel

                // The view keeps to its newest message while it shows the end: a message whose height
                // settles after it was placed, or an input that grows, moves it up into view. Scrolling
                // away lets go; scrolling back to the end keeps to it again.
                property bool keepsToEnd: true

                onContentYChanged: keepsToEnd = atYEnd
                onContentHeightChanged: {
                    if (keepsToEnd && controller.visible)
                        scrollLater.restart();
                }
                onHeightChanged: {
                    if (keepsToEnd && controller.visible)
                        scrollLater.restart();
                }

                // A new list (new messages, an edit, an older page) ends with the view at its bottom.
                Connections {
                    target: controller.itemsListModel
                    function onChatListChanged() {
                        if (controller.visible)
                            scrollLater.restart();
                    }
                }

                ScrollBar.vertical: CVScrollBar {
                    id: scrollBar

                    function scrollToBottom() {
                        messageArea.positionViewAtEnd();
                        messageArea.keepsToEnd = true;
                    }

                    objectName: "chatScrollBar"
                    frame: messageArea
                    stepSize: 0.020
                    anchors.rightMargin: -3
                }

                WheelHandler {
                    onWheel: (wheel) => {
                        editMenu.close();
                        scrollBar.scrollElements(wheel);
                    }
                }

                header: Item {
                    objectName: "loadRow"
                    width: messageArea.width
                    height: loadingWheel.visible || loadMoreButton.visible ? 22 : 0

                    CVLoadingWheel {
                        id: loadingWheel

                        equidistant: false
                        anchors.fill: parent
                        visible: controller.itemsListModel.chatState.isLoading
                    }

                    Rectangle {
                        id: loadMoreButton

                        objectName: "loadMoreButton"
                        anchors.centerIn: parent
                        visible: controller.itemsListModel.isNextPageAvailable
                                 && !controller.itemsListModel.chatState.isLoading
                        width: loadMoreText.implicitWidth + 24
                        height: 22
                        radius: 16
                        color: loadMoreArea.containsMouse ? Colors.background_theme_light : Colors.background_dark_40

                        Behavior on color {
                            ColorAnimation { duration: 100; easing.type: Easing.InOutQuad }
                        }

                        Text {
                            id: loadMoreText

                            anchors.centerIn: parent
                            text: "LOAD MORE"
                            color: Colors.text_8
                            font: Fonts.overline_medium
                        }

                        MouseArea {
                            id: loadMoreArea

                            anchors.fill: parent
                            hoverEnabled: true
                            cursorShape: Qt.PointingHandCursor
                            onClicked: controller.itemsListModel.loadMore()
                        }
                    }
                }

                delegate: ChatMessage {
                    required property var model
                    required property int index

                    width: messageArea.width
                    chatModelItem: model
                    // The index moves whenever a row before this one comes or goes.
                    previousChatModelItem: index > 0 ? controller.itemsListModel.rowAt(index - 1) : null
                    agentJoinTime: {
                        void controller.itemsListModel.agentJoinTimesRevision;
                        return model.isRecordingAvailable
                               ? controller.itemsListModel.getAgentJoinTime(model.recordingSessionId) : -1;
                    }
                    onOpenRecording: (item) => controller.itemsListModel.openRecording(item.messageID)
                    onSendAgain: (item) => controller.itemsListModel.sendAgain(item.messageID)
                    onOptionsClicked: (item, optionsItem) => controller.placeEditMenu(item, optionsItem)
                }

                ChatEditDropdown {
                    id: editMenu

                    objectName: "chatEditDropdown"
                    parent: messageArea.contentItem
                    modalContainer: sidePanel
                }
            }

            Text {
                objectName: "emptyChatText"
                anchors.centerIn: messageArea
                visible: messageArea.count === 0
                text: controller.itemsListModel.chatState.isLoading ? "Chat is loading..."
                      : controller.historyError !== "" ? "The chat history cannot be read" : "No messages"
                font: Fonts.text_medium_1
                color: Colors.text_1
            }

            CVChatInput {
                id: chatInput

                objectName: "chatMessageInput"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                placehoder: "Type a message..."
                enabled: !controller.itemsListModel.chatState.isLoading
                onTextChanged: controller.editingMessageContent = text
                onAccepted: {
                    controller.submitEditing(true);
                    text = "";
                }
                onCancelled: {
                    controller.submitEditing(false);
                    text = "";
                }
            }
        }

        CVModal {
            id: clearModal

            objectName: "chatsClearConfirmationModal"
            parent: sidePanel
            modalContainer: sidePanel
            modalSize: CVModal.ModalSize.Narrow
            description: "Delete all chats? This action is not reversible."
            descriptionFormat: Text.PlainText
            confirmButtonText: "OK"
            showCancelButton: true
            confirmEnabled: !controller.itemsListModel.chatState.isLoading
            onConfirm: {
                controller.clearAllMessages();
                close();
            }
            onCancel: close()
        }

        ChatExportConfirmationModal {
            id: exportModal

            objectName: "chatExportConfirmationModal"
            parent: sidePanel
            modalContainer: sidePanel
            chatsController: controller
            onDownload: (start, end, fileExtension) => {
                controller.fileExtension = fileExtension;
                controller.chooseExportFile(controller.dayOf(start), controller.dayOf(end));
                exportModal.close();
            }
        }
    }

    // Places the menu beside the options button, moved left or up as far as it has to stay visible.
    function placeEditMenu(chatModelItem, optionsItem) {
        editMenu.chatsController = controller;
        editMenu.show(chatModelItem);
        const point = optionsItem.mapToItem(messageArea.contentItem, optionsItem.width + 5, optionsItem.height);
        editMenu.x = point.x - Math.max(0, point.x + editMenu.width - messageArea.width);
        editMenu.y = point.y - Math.max(0, point.y + editMenu.height - (messageArea.contentY + messageArea.height));
    }

    // Noon of the day, so that the day survives the conversion to a date in any time zone.
    function dayOf(d) {
        return new Date(d.getFullYear(), d.getMonth(), d.getDate(), 12);
    }

    Timer {
        id: scrollLater

        interval: 0
        onTriggered: scrollBar.scrollToBottom()
    }
}
