# The stream dialog of the cloud media service.
corvanta_gui_files(
    SOURCES
        LodestarModalController.cpp
        LodestarModalController.h
    QML
        LodestarStreamModal.qml
)
