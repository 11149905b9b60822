# Push-to-talk: the key that opens the local microphone while it is held.
corvanta_gui_files(
    SOURCES
        PushToTalkHandler.cpp PushToTalkHandler.h
)
