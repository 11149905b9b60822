# The stream dialog for a file or an address.
corvanta_gui_files(
    SOURCES
        FileStreamModalController.cpp
        FileStreamModalController.h
    QML
        FileStreamModal.qml
)
