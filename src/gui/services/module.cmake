# What the application offers the room, the views and the windows: deep links, the dashboard's state, the
# monitor of integrated editing applications, the version, toast requests, the desktop's browser, and the
# application's own services (AppServices) that it hands down.
corvanta_gui_files(
    SOURCES
        DeepLink.cpp DeepLink.h
        DashboardState.cpp DashboardState.h
        DashboardRoomInfo.cpp DashboardRoomInfo.h
        AppIntegrationsProcessMonitor.cpp AppIntegrationsProcessMonitor.h
        AppIntegrationsProcessMonitorListener.cpp AppIntegrationsProcessMonitorListener.h
        AppIntegrationsProcessMonitorListenerInterface.h
        AppIntegrationType.h
        Version.cpp Version.h
        Toast.cpp Toast.h
        AppToast.cpp AppToast.h
        AppServices.h
        DesktopBrowser.cpp DesktopBrowser.h
)

set(CORVANTA_CHANNEL "release" CACHE STRING "The build's release channel; views show it after the version unless it is release")
set_source_files_properties("${CMAKE_CURRENT_LIST_DIR}/Version.cpp" PROPERTIES
    COMPILE_DEFINITIONS "CORVANTA_CHANNEL=\"${CORVANTA_CHANNEL}\"")
