# The network video source dialog.
corvanta_gui_files(
    SOURCES
        NDIModalController.cpp
        NDIModalController.h
        NDIModalSettingsFile.cpp
    QML
        NDIModal.qml
        NDIModalContent.qml
)
