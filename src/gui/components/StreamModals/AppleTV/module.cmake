# The Apple TV dialogs: attaching a device and answering its request.
corvanta_gui_files(
    SOURCES
        AppleTVModal.cpp
        AppleTVModal.h
        AppleTVDialogOpener.h
        AppleTVAttachModalController.cpp
        AppleTVAttachModalController.h
        AppleTVRequestModalController.cpp
        AppleTVRequestModalController.h
    QML
        AppleTVAttachModal.qml
        AppleTVRequestModal.qml
)
