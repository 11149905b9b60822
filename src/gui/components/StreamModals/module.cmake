# The room's stream dialogs. Each opens from the live room as an item of the live-room view's scene.
corvanta_gui_files(
    SOURCES
        DialogEngine.cpp DialogEngine.h
        DialogItemOpener.cpp DialogItemOpener.h
        MainDeviceSettings/MainDeviceSettingsModalController.cpp MainDeviceSettings/MainDeviceSettingsModalController.h
    QML
        StreamModalFrame.qml
        StreamModal.qml
        StreamModalButtonBar.qml
        MainDeviceSettings/MainDeviceSettingsModal.qml
        RemoteAppStartModal.qml
)
