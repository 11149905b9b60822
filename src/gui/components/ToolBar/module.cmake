# The live room's tool bar and the stream-only view's button bar.
corvanta_gui_files(
    SOURCES
        ToolBarController.cpp ToolBarController.h
        ToolBarStreamMenu.cpp
        ToolBarCaptures.cpp ToolBarCaptures.h
        ToolBarIntegrations.cpp ToolBarIntegrations.h
        RemoteWebAppShare.cpp RemoteWebAppShare.h
        AssetLibraryLinks.cpp AssetLibraryLinks.h
        ToolBarToast.h
        RoomLeftEvent.h
    QML
        CVToolBar.qml
        CVTimer.qml
        CVToolbarMainDeviceActions.qml
        ExitButton.qml
        UnreadBadge.qml
        Dropdowns/AdminDropdown.qml
        Dropdowns/PeopleDropdown.qml
        Dropdowns/LayoutOptionsDropdown.qml
        Dropdowns/StreamDropdown.qml
        Dropdowns/MicDropdown.qml
        Dropdowns/CamDropdown.qml
        Dropdowns/AudioDropdown.qml
        Dropdowns/DeviceDropdown.qml
        StreamOnly/ButtonBarStreamOnly.qml
        StreamOnly/ButtonBarButton.qml
        StreamOnly/ButtonBarButtonMenu.qml
        StreamOnly/ButtonBarButtonMenuItem.qml
)
