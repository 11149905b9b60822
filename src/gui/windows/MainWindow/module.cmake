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
# The room's hosts do nothing where they do not override: a method that misses its override is an error.
set_source_files_properties(
    "${CMAKE_CURRENT_LIST_DIR}/MainWindowRoomHost.cpp"
    "${CMAKE_CURRENT_LIST_DIR}/MainWindowRoomDialogs.cpp"
    "${CMAKE_CURRENT_LIST_DIR}/MainWindowRoomWindows.cpp"
    PROPERTIES COMPILE_OPTIONS -Werror=suggest-override)
