# One stream's tile: its native item and its documents.
corvanta_gui_files(
    SOURCES
        StreamController.cpp StreamController.h
    QML
        Stream.qml
        StreamTitleBar.qml
)
