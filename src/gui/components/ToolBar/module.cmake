# The live room's tool bar and the stream-only view's button bar.
corvanta_gui_files(
    SOURCES
        ToolBarController.cpp ToolBarController.h
    QML
        CVToolBar.qml
        StreamOnly/ButtonBarStreamOnly.qml
)
