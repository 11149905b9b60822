# The live room's chat panel.
corvanta_gui_files(
    SOURCES
        ChatSidePanelController.cpp ChatSidePanelController.h
    QML
        ChatSidePanel.qml
)
