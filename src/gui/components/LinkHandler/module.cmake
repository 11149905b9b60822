# The questions asked before a room link is followed: leave the current room, switch the server.
corvanta_gui_files(
    SOURCES
        LinkHandlerViewController.cpp LinkHandlerViewController.h
    QML
        LinkHandlerDialogs.qml
)
