# The main viewer: its layout logic and the document that arranges the big area and the thumbnails.
corvanta_gui_files(
    SOURCES
        MainViewerLayoutController.cpp MainViewerLayoutController.h
        MainViewerLayoutType.h
    QML
        MainViewerLayout.qml
)
