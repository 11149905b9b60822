# The metadata pop-up of a library stream's tile.
corvanta_gui_files(
    SOURCES
        DAMStreamMetadataController.cpp DAMStreamMetadataController.h
    QML
        DAMStreamMetadata.qml
        DAMStreamMetadataPanel.qml
)
