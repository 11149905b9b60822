# The overlay window over the local user's own screen share, and its controls bar.
corvanta_gui_files(
    SOURCES
        ScreenshareOverlayView.cpp ScreenshareOverlayView.h
        ScreenshareControlsViewController.cpp ScreenshareControlsViewController.h
    QML
        ScreenshareOverlayView.qml
        ScreenshareControlsView.qml
        ScreenshareControlsButton.qml
)
