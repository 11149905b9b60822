# Sounds the client plays itself: the speaker test of the device settings.
corvanta_gui_files(
    RESOURCES
        playback-test.wav
)
