# Enumerations shared by the views and the native controllers (room mode, noise suppression).
corvanta_gui_files(
    SOURCES Types.h
)
