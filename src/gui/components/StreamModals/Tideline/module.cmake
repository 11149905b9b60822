# The stream-key dialog of the hosted ingest service.
corvanta_gui_files(
    SOURCES
        TidelineModalController.cpp
        TidelineModalController.h
    QML
        TidelineStreamSettingsModal.qml
)
