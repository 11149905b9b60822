# The window of the detached thumbnail strip.
corvanta_gui_files(
    SOURCES
        ThumbnailsWindow.cpp ThumbnailsWindow.h
        ThumbnailsViewController.cpp ThumbnailsViewController.h
    QML
        ThumbnailsWindow.qml
        ThumbnailsWindowViewButton.qml
)
