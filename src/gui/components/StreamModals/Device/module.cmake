# The stream dialog for local cameras and capture devices.
corvanta_gui_files(
    SOURCES
        DeviceStreamModalController.cpp
        DeviceStreamModalController.h
        DeviceStreamModalSettingsFile.cpp
    QML
        DeviceStreamModal.qml
        DeviceStreamModalContent.qml
)
