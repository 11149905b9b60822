# The capture-card output dialog.
corvanta_gui_files(
    SOURCES
        DeckLinkOutputModalController.cpp
        DeckLinkOutputModalController.h
    QML
        DeckLinkOutputModal.qml
)
