# The live room's top bar with its dropdowns, and the help button that the other top bars reuse.
corvanta_gui_files(
    SOURCES
        TopMenuController.cpp TopMenuController.h
    QML
        TopMenuBar.qml
        RoomNameDropdown.qml
        LinkDropdown.qml
        UserDropdown.qml
        ConnectionDropdown.qml
        HelpMenuButton.qml
        HelpDropdown.qml
)
