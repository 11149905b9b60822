import QtQuick
import gui

// The question before all of a room's chats are deleted; its user acts on the answer.
CVModal {
    property var chatsController: null

    modalSize: CVModal.ModalSize.Narrow
    description: "Delete all chats? This action is not reversible."
    descriptionFormat: Text.PlainText
    confirmButtonText: "OK"
    showCancelButton: true
    confirmEnabled: !!chatsController && !chatsController.itemsListModel.chatState.isLoading
}
