# The main window's dialogs that belong to no view: notices, alerts and remote-control requests.
corvanta_gui_files(
    SOURCES
        ModalDialogController.cpp ModalDialogController.h
        RemoteControlDialogController.cpp RemoteControlDialogController.h
    QML
        ModalDialogs.qml
        RemoteControlDialogs.qml
        Markup.js
)
