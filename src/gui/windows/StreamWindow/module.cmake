# The pop-out window of one stream.
corvanta_gui_files(
    SOURCES
        StreamWindow.cpp StreamWindow.h
        StreamWindowController.cpp StreamWindowController.h
    QML
        StreamWindow.qml
)
