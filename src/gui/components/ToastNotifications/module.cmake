# Toasts: the main window's short notices and the remote-application loading notice.
corvanta_gui_files(
    SOURCES
        Toast.cpp Toast.h
        AppToast.cpp AppToast.h
        ToastNotifier.cpp ToastNotifier.h
        RemoteAppLoadingToast.cpp RemoteAppLoadingToast.h
        NotificationItem.cpp NotificationItem.h
    QML
        ToastNotification.qml
        RemoteAppLoadingNotification.qml
)
