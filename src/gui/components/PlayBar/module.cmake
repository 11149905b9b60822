# The play bar of a shown stream.
corvanta_gui_files(
    SOURCES
        PlayBarController.cpp PlayBarController.h
    QML
        PlayBar.qml
)
