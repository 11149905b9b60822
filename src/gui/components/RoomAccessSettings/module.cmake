# The room access pop-up.
corvanta_gui_files(
    SOURCES
        RoomAccessSettingsController.cpp RoomAccessSettingsController.h
    QML
        RoomAccessSettingsContainer.qml
)
