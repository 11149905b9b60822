# The update window; it shows the release notes view of the about window.
corvanta_gui_files(
    SOURCES
        UpdateModal.cpp UpdateModal.h
        UpdateViewController.cpp UpdateViewController.h
    QML
        UpdateModal.qml
)
