# Scroll offsets of the thumbnail strip and the screen-share picker, as a native item.
corvanta_gui_files(
    SOURCES ScrollViewController.cpp ScrollViewController.h
)
