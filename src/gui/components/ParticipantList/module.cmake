# The participant list panel of the live room.
corvanta_gui_files(
    SOURCES
        ParticipantListController.cpp ParticipantListController.h
        ParticipantListItemController.cpp ParticipantListItemController.h
        ViewerListItemController.cpp ViewerListItemController.h
        PanelOpening.cpp PanelOpening.h
    QML
        ParticipantList.qml
        ParticipantListItem.qml
        StreamListItem.qml
        ViewerListItem.qml
        StreamRowContent.qml
        ParticipantRowMenuButton.qml
)
