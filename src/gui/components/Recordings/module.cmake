# Recordings of the room: the start-recording dialog, current and legacy, and its form.
corvanta_gui_files(
    SOURCES
        StartRecordingModalController.cpp StartRecordingModalController.h
    QML
        StartRecordingModal.qml
        StartLegacyRecordingModal.qml
        StartRecordingModalContent.qml
)
