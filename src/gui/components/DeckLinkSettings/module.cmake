# The input settings of a capture-card stream, edited in a form that the capture-card dialog and the
# app integrations embed.
corvanta_gui_files(
    SOURCES
        DeckLinkDeviceList.cpp DeckLinkDeviceList.h
        DeckLinkSettingsController.cpp DeckLinkSettingsController.h
        DeckLinkStreamParameters.cpp DeckLinkStreamParameters.h
    QML
        DeckLinkSettingsContent.qml
)
