# The participant list panel and the waiting-list notices of the live room.
corvanta_gui_files(
    SOURCES
        ParticipantListController.cpp ParticipantListController.h
        WaitingParticipantListController.cpp WaitingParticipantListController.h
        PanelOpening.cpp PanelOpening.h
    QML
        ParticipantList.qml
        WaitingParticipantNotifications.qml
)
