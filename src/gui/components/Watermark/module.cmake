# The watermarks over every view of a stream: the visible one (who watches and when) and the forensic
# image the service issues, with the overlay that maps both onto the picture.
corvanta_gui_files(
    SOURCES
        ForensicWatermark.cpp ForensicWatermark.h
        ForensicWatermarkController.cpp ForensicWatermarkController.h
        WatermarkController.cpp WatermarkController.h
        WatermarkOverlayController.cpp WatermarkOverlayController.h
    QML
        WatermarkOverlay.qml
        Watermark.qml
        ForensicWatermark.qml
)
