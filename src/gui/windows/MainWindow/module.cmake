corvanta_gui_files(
    SOURCES
        MainWindow.cpp MainWindow.h
        MainWindowGeometry.cpp
)
