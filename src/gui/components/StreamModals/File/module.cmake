# The stream dialog for a video file or a public URL.
corvanta_gui_files(
    SOURCES
        FileStreamModalController.cpp
        FileStreamModalController.h
        FileStreamModalSettingsFile.cpp
    QML
        FileStreamModal.qml
        FileStreamModalContent.qml
)
