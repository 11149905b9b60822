# The sign-in view and the guest log-in view, with the web sign-in handler they own.
corvanta_gui_files(
    SOURCES
        LoginViewController.cpp LoginViewController.h
        GuestLoginViewController.cpp GuestLoginViewController.h
        LoginViewAccessType.h
        IsValidEmail.cpp IsValidEmail.h
        WebAuthHandler.cpp WebAuthHandler.h
        SignInSupport.cpp SignInSupport.h
    QML
        LoginView.qml
        LoginHeaderView.qml
        LoginActionsView.qml
        CVLoginActionButton.qml
        SignInWaitingView.qml
        GuestLoginView.qml
)
