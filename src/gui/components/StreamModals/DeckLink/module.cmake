# The capture-card input stream dialog, and the input settings form that it and the app integrations
# embed.
corvanta_gui_files(
    SOURCES
        DeckLinkModalController.cpp
        DeckLinkModalController.h
        DeckLinkDeviceList.cpp DeckLinkDeviceList.h
        DeckLinkSettingsController.cpp DeckLinkSettingsController.h
        DeckLinkStreamParameters.cpp DeckLinkStreamParameters.h
        ContentStreamStartEvent.cpp
        ContentStreamStartEvent.h
    QML
        DeckLinkModal.qml
        DeckLinkSettingsContent.qml
)
