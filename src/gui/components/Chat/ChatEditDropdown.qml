import QtQuick
import QtQuick.Layouts
import gui

// The menu of one of the user's messages: delete it (after a question) or modify it in the input.
CVDropdownPopup {
    id: menu

    property var chatsController: null
    property var modalContainer: null
    property string messageContent: ""
    property string messageID: ""

    function show(chatModelItem) {
        messageID = chatModelItem.messageID ?? "";
        messageContent = chatModelItem.messageContent ?? "";
        open();
    }

    popupContent: CVDropdownBase {
        size: CVDropdownBase.Size.Small
        theme: CVDropdownBase.Theme.Dark
        dropdownItem: ColumnLayout {
            spacing: 0

            CVDropdownItem {
                objectName: "deleteChatItem"
                Layout.fillWidth: true
                type: CVDropdownItem.Type.MenuItem
                style: CVDropdownItem.Style.None
                size: CVDropdownItem.Size.Small
                customAlignment: Qt.AlignHCenter
                buttonText: "Delete chat"
                onClicked: {
                    deleteModal.open();
                    menu.close();
                }
            }

            CVDropdownItem {
                objectName: "modifyChatItem"
                Layout.fillWidth: true
                type: CVDropdownItem.Type.MenuItem
                style: CVDropdownItem.Style.None
                size: CVDropdownItem.Size.Small
                customAlignment: Qt.AlignHCenter
                buttonText: "Modify chat"
                onClicked: {
                    if (menu.chatsController)
                        menu.chatsController.beginEditing(menu.messageID);
                    menu.close();
                }
            }
        }
    }

    // Lives in the panel, so that it outlasts the menu.
    CVModal {
        id: deleteModal

        objectName: "chatDeleteConfirmationModal"
        parent: menu.modalContainer
        modalContainer: menu.modalContainer
        modalSize: CVModal.ModalSize.Narrow
        description: "Delete this chat?"
        descriptionFormat: Text.PlainText
        confirmButtonText: "OK"
        showCancelButton: true
        onConfirm: {
            if (menu.chatsController)
                menu.chatsController.itemsListModel.deleteMessage(menu.messageID);
            close();
        }
        onCancel: close()
    }
}
