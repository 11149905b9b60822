# The locked room's waiting list: its rows, the full list and the notification cards.
corvanta_gui_files(
    SOURCES
        WaitingParticipantListController.cpp WaitingParticipantListController.h
        WaitingParticipantItemQmlType.h
    QML
        WaitingParticipant.qml
        WaitingParticipantList.qml
        WaitingParticipantNotifications.qml
)
