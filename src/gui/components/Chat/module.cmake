# The live room's chat panel: the message list, the panel's controller and its views.
corvanta_gui_files(
    SOURCES
        ChatListModel.cpp ChatListModel.h
        ChatMessageSentEvent.h
        ChatSidePanelController.cpp ChatSidePanelController.h
    QML
        ChatSidePanel.qml
        ChatEditDropdown.qml
        ChatClearConfirmationModal.qml
        ChatExportDropdown.qml
        ChatExportConfirmationModal.qml
        CVCalendar.qml
        ChatMessage.qml
        CVChatInput.qml
)
