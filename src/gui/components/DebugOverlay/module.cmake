# The rates of a stream's video shown over it in debug mode.
corvanta_gui_files(
    SOURCES
        StreamDebugOverlayController.cpp StreamDebugOverlayController.h
    QML
        StreamDebugOverlay.qml
)
