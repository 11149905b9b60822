# The window beside an integrated editing application, which publishes its work into the room.
corvanta_gui_files(
    SOURCES
        AppIntegrationsModal.cpp AppIntegrationsModal.h
        AppIntegrationsController.cpp AppIntegrationsController.h
    QML
        AppIntegrationsModal.qml
)
