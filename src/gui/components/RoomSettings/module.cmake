# The room settings pop-up: creating a room, and a room's name and access.
corvanta_gui_files(
    SOURCES
        ListItem.cpp ListItem.h
        RoomSettingsController.cpp RoomSettingsController.h
    QML
        RoomSettingsPopup.qml
)
