# Recordings of the room: the start-recording dialog.
corvanta_gui_files(
    SOURCES
        StartRecordingModalController.cpp StartRecordingModalController.h
    QML
        StartRecordingModal.qml
        LegacyStartRecordingModal.qml
)
