# The ingest dialog for streams pushed by other software.
corvanta_gui_files(
    SOURCES
        WHIPIngestModalController.cpp
        WHIPIngestModalController.h
    QML
        WHIPIngestModal.qml
)
