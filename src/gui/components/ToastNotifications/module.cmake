# Toasts: the main window's short notices and the remote-application loading notice.
corvanta_gui_files(
    SOURCES
        ToastNotifier.cpp ToastNotifier.h
        RemoteAppLoadingToast.cpp RemoteAppLoadingToast.h
        NotificationItem.cpp NotificationItem.h
    QML
        ToastNotification.qml
        RemoteAppLoadingNotification.qml
    SINGLETONS
        ToastPlacement.qml
)
