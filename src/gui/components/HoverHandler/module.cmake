# Hover flag and pointer moves in global coordinates, also for events that a parent view forwards.
corvanta_gui_files(
    SOURCES HoverHandlerController.cpp HoverHandlerController.h
    QML CVHoverHandler.qml
)
