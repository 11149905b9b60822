# The room-access view.
corvanta_gui_files(
    SOURCES
        RoomAccessViewController.cpp RoomAccessViewController.h
        RoomAccessTarget.h
    QML
        RoomAccessView.qml
)
