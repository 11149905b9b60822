# The live room's top bar.
corvanta_gui_files(
    SOURCES
        TopMenuController.cpp TopMenuController.h
    QML
        TopMenuBar.qml
)
