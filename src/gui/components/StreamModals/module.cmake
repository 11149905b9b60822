# The room's stream dialogs. Each opens from the live room as an item of the live-room view's scene.
corvanta_gui_files(
    SOURCES
        DialogItemOpener.cpp DialogItemOpener.h
        AppleTV/AppleTVModal.cpp AppleTV/AppleTVModal.h AppleTV/AppleTVModalItem.h
        AppleTV/AppleTVAttachModalController.cpp AppleTV/AppleTVAttachModalController.h
        AppleTV/AppleTVRequestModalController.cpp AppleTV/AppleTVRequestModalController.h
        DeckLink/DeckLinkModalController.cpp DeckLink/DeckLinkModalController.h
        DeckLinkOutput/DeckLinkOutputModalController.cpp DeckLinkOutput/DeckLinkOutputModalController.h
        Device/DeviceStreamModalController.cpp Device/DeviceStreamModalController.h
        Device/DeviceStreamModalSettingsFile.cpp
        Tideline/TidelineModalController.cpp Tideline/TidelineModalController.h
        Lodestar/LodestarModalController.cpp Lodestar/LodestarModalController.h
        File/FileStreamModalController.cpp File/FileStreamModalController.h
        NDI/NDIModalController.cpp NDI/NDIModalController.h
        WHIP/WHIPIngestModalController.cpp WHIP/WHIPIngestModalController.h
        Screenshare/ScreenshareModalController.cpp Screenshare/ScreenshareModalController.h
        MainDeviceSettings/MainDeviceSettingsModalController.cpp MainDeviceSettings/MainDeviceSettingsModalController.h
    QML
        StreamModalFrame.qml
        StreamModal.qml
        StreamModalButtonBar.qml
        AppleTV/AppleTVAttachModal.qml
        AppleTV/AppleTVRequestModal.qml
        DeckLink/DeckLinkStreamModal.qml
        DeckLinkOutput/DeckLinkOutputModal.qml
        Device/DeviceStreamModal.qml
        Device/DeviceStreamModalContent.qml
        Tideline/TidelineStreamSettingsModal.qml
        Lodestar/LodestarStreamModal.qml
        File/FileStreamModal.qml
        NDI/NDIStreamModal.qml
        WHIP/WHIPIngestModal.qml
        Screenshare/ScreenshareModal.qml
        MainDeviceSettings/MainDeviceSettingsModal.qml
        RemoteAppStartModal.qml
)
