# The broadcast software's stream-key dialog.
corvanta_gui_files(
    SOURCES
        TidelineModalController.cpp
        TidelineModalController.h
    QML
        TidelineModal.qml
        TidelineModalContent.qml
)
