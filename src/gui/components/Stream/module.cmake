# One stream's tile: its native item, its actions, and the documents that every view of a stream shares.
corvanta_gui_files(
    SOURCES
        StreamController.cpp StreamController.h
        StreamControllerState.cpp
        StreamTileRelay.cpp StreamTileRelay.h
        StreamTileChildren.cpp StreamTileChildren.h
        StreamTileActions.cpp StreamTileActions.h
        StreamTilePanels.cpp StreamTilePanels.h
        StreamTileRemoteApp.cpp StreamTileRemoteApp.h
        StreamTileSight.cpp StreamTileSight.h
        StreamPresentation.cpp StreamPresentation.h
        AuxStreamOutputStopEvent.h
    QML
        Stream.qml
        StreamTitleBar.qml
        StreamActivityIcons.qml
        StreamIcon.qml
        StreamMenu.qml
        StreamMenuItem.qml
        StreamMenuButton.qml
        RemoveParticipantModal.qml
        StreamLocalAudioMixer.qml
        StreamConnectivityPanel.qml
        StreamInitials.qml
)
