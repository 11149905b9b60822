# The capture-card input stream dialog.
corvanta_gui_files(
    SOURCES
        DeckLinkModalController.cpp
        DeckLinkModalController.h
        StreamEnumerationNames.cpp
        StreamEnumerationNames.h
    QML
        DeckLinkModal.qml
)
