# The dialog that plays a room stream out on a capture card's output.
corvanta_gui_files(
    SOURCES
        AuxStreamOutputStartEvent.cpp
        AuxStreamOutputStartEvent.h
        DeckLinkOutputModalController.cpp
        DeckLinkOutputModalController.h
        DeckLinkOutputNames.cpp
        DeckLinkOutputNames.h
        DeckLinkOutputSettingsController.cpp
        DeckLinkOutputSettingsController.h
    QML
        DeckLinkOutputModal.qml
        DeckLinkOutputSettingsContent.qml
)
