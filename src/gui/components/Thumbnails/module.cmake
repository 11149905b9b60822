# The thumbnail strip of the live room.
corvanta_gui_files(
    SOURCES
        ThumbnailItem.cpp ThumbnailItem.h
        ThumbnailsController.cpp ThumbnailsController.h
        ThumbnailsControllerTiles.cpp
    QML
        Thumbnails.qml
        OverflowThumbnail.qml
        ThumbnailGrid.js
        ThumbnailsPanel.qml
        ThumbnailsPanelActions.qml
)
