# The asset-library side panel of the live room.
corvanta_gui_files(
    SOURCES
        DAMSidePanelController.cpp DAMSidePanelController.h
    QML
        DAMSidePanel.qml
)
