# The room settings pop-up.
corvanta_gui_files(
    SOURCES
        RoomSettingsController.cpp RoomSettingsController.h
    QML
        RoomSettingsPopup.qml
)
