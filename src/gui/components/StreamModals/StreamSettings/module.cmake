# The choices that the stream dialogs share: the colour, the picture's format, the sound's layout and
# the bit rate, with their option lists, and the settings files.
corvanta_gui_files(
    SOURCES
        StreamColorSettings.cpp StreamColorSettings.h
        StreamSettingsController.cpp StreamSettingsController.h
)
