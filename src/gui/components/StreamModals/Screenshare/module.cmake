# The screen and window sharing dialog.
corvanta_gui_files(
    SOURCES
        ScreenshareModalController.cpp
        ScreenshareModalController.h
    QML
        ScreenshareModal.qml
)
