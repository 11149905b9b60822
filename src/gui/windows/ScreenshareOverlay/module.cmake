# The overlay window over the local user's own screen share.
corvanta_gui_files(
    SOURCES
        ScreenshareOverlayView.cpp ScreenshareOverlayView.h
)
