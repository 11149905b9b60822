# The thumbnail strip of the live room.
corvanta_gui_files(
    SOURCES
        ThumbnailsController.cpp ThumbnailsController.h
    QML
        Thumbnails.qml
)
