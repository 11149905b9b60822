# The main-device (camera, microphone, speaker) settings: the lobby's device check and the device
# settings dialog.
corvanta_gui_files(
    SOURCES
        MainDeviceSettingsController.cpp MainDeviceSettingsController.h
    QML
        MainDeviceSettings.qml
)
