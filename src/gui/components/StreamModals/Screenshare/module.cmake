# The screen and window sharing dialog: the live thumbnail tiles, their list and the dialog itself.
corvanta_gui_files(
    SOURCES
        ScreenshareModalController.cpp
        ScreenshareModalController.h
        ScreensharePreviewItemController.cpp
        ScreensharePreviewItemController.h
        ScreensharePreviewListModel.cpp
        ScreensharePreviewListModel.h
        ScreenshareSourceInfo.h
    QML
        ScreenshareModal.qml
        ScreensharePreviewItem.qml
)
