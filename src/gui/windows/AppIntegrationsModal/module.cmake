# The window of an application integration.
corvanta_gui_files(
    SOURCES
        AppIntegrationsModal.cpp AppIntegrationsModal.h
)
