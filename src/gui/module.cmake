# The application itself: start-up, application object, command line, single instance.
corvanta_gui_files(
    SOURCES
        CorvantaApp.cpp CorvantaApp.h
        CommandLine.cpp CommandLine.h
        SingleInstance.cpp SingleInstance.h
        SingleInstanceMessage.cpp SingleInstanceMessage.h
        NativeUICaller.cpp NativeUICaller.h
        AppLaunchEvent.h
        AppNotices.cpp AppNotices.h
)
