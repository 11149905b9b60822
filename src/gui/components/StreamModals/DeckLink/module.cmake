# The capture-card input stream dialog.
corvanta_gui_files(
    SOURCES
        DeckLinkModalController.cpp
        DeckLinkModalController.h
        StreamEnumerationNames.cpp
        StreamEnumerationNames.h
        ContentStreamStartEvent.cpp
        ContentStreamStartEvent.h
    QML
        DeckLinkModal.qml
)
