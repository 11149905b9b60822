# The main window: its views, the room it holds, its toasts and dialogs, its geometry.
corvanta_gui_files(
    SOURCES
        MainWindow.cpp MainWindow.h
        MainWindowViews.cpp
        MainWindowRoom.cpp
        MainWindowGeometry.cpp
        MainWindowRoomHost.cpp MainWindowRoomHost.h MainWindowRoomHostLayout.cpp
        MainWindowRoomDialogs.cpp MainWindowRoomDialogs.h MainWindowRoomDialogOpeners.cpp
        MainWindowRoomWindows.cpp MainWindowRoomWindows.h
        MainWindowDeviceSettings.cpp MainWindowDeviceSettings.h
        LobbyCover.cpp LobbyCover.h
    QML
        MainWindow.qml
)
