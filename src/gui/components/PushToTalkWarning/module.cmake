# Push-to-talk: the key that opens the local microphone while it is held, and its reminder.
corvanta_gui_files(
    SOURCES
        PushToTalkHandler.cpp PushToTalkHandler.h
        PushToTalkWarningController.cpp PushToTalkWarningController.h
    QML
        PushToTalkWarning.qml
)
