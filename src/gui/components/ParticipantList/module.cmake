# The participant list panel of the live room.
corvanta_gui_files(
    SOURCES
        ParticipantListController.cpp ParticipantListController.h
        PanelOpening.cpp PanelOpening.h
    QML
        ParticipantList.qml
)
