# The choices of a capture-card stream (card, signal, bit rate), edited in a form that dialogs embed.
corvanta_gui_files(
    SOURCES
        DeckLinkSettingsController.cpp DeckLinkSettingsController.h
    QML
        DeckLinkSettingsContent.qml
)
