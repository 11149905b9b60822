# Remote control of a shared application over its stream: the input controller, the texts of its
# data-channel messages and the input area laid over a stream's picture.
corvanta_gui_files(
    SOURCES
        RemoteAppInputController.cpp RemoteAppInputController.h
        RemoteAppInputMessages.cpp RemoteAppInputMessages.h
    QML
        RemoteAppInput.qml
)
