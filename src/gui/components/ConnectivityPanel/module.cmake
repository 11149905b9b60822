# The connection figures of a participant: the controller that asks for them and the view that shows them.
corvanta_gui_files(
    SOURCES
        ConnectivityPanelController.cpp ConnectivityPanelController.h
    QML
        ConnectivityPanel.qml
)
