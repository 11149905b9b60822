# The log-in view.
corvanta_gui_files(
    SOURCES
        LoginViewController.cpp LoginViewController.h
    QML
        LoginView.qml
)
