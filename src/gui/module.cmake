# The application itself: start-up, application object, deep links, single instance, settings names.
corvanta_gui_files(
    SOURCES
        CorvantaApp.cpp CorvantaApp.h
        CommandLine.cpp CommandLine.h
        DeepLink.cpp DeepLink.h
        SingleInstance.cpp SingleInstance.h
        SingleInstanceMessage.cpp SingleInstanceMessage.h
        NativeUICaller.cpp NativeUICaller.h
        AppLaunchEvent.h
        Version.cpp Version.h
        AppIntegrationsProcessMonitor.cpp AppIntegrationsProcessMonitor.h
        AppIntegrationsProcessMonitorListener.cpp AppIntegrationsProcessMonitorListener.h
        AppIntegrationsProcessMonitorListenerInterface.h
        AppIntegrationType.h
        DashboardState.cpp DashboardState.h
        DashboardRoomInfo.cpp DashboardRoomInfo.h
        TerminationSignalHandler.cpp TerminationSignalHandler.h
)

set(CORVANTA_CHANNEL "release" CACHE STRING "The build's release channel; views show it after the version unless it is release")
set_source_files_properties("${CMAKE_CURRENT_LIST_DIR}/Version.cpp" PROPERTIES
    COMPILE_DEFINITIONS "CORVANTA_CHANNEL=\"${CORVANTA_CHANNEL}\"")
