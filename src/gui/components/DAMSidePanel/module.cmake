# The asset-library side panel of the live room: its controller, the list of library items and its views.
corvanta_gui_files(
    SOURCES
        DAMItemsListModel.cpp DAMItemsListModel.h
        DAMSidePanelController.cpp DAMSidePanelController.h
    QML
        DAMSidePanel.qml
        DAMSidePanelContent.qml
        AppLoginItem.qml
        LogoutDropdown.qml
        DAMPathBrowser.qml
        LibraryItem.qml
)
