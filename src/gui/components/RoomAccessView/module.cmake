# The room-access view: the checks between a room link and the lobby, and the error page.
corvanta_gui_files(
    SOURCES
        RoomAccessViewController.cpp RoomAccessViewController.h
        RoomAccessErrorViewController.cpp RoomAccessErrorViewController.h
        RoomAccessException.cpp RoomAccessException.h
        RoomAccessRequests.cpp RoomAccessRequests.h
        RoomAccessViewState.h
    QML
        RoomAccessView.qml
        RoomAccessErrorView.qml
)
