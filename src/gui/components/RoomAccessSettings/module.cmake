# The room access pop-up: the room's links, its invitations and the invite editor.
corvanta_gui_files(
    SOURCES
        RoomAccessSettingsController.cpp RoomAccessSettingsController.h
    QML
        RoomAccessSettingsContainer.qml
        RoomAccessSettings.qml
)
