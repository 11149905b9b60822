# The live room's top bar and the help button that the sign-in header reuses.
corvanta_gui_files(
    SOURCES
        TopMenuController.cpp TopMenuController.h
    QML
        TopMenuBar.qml
        HelpMenuButton.qml
)
