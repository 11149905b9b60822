# The watermarks over every view of a stream: the visible one (who watches and when) and the forensic
# image the service issues (its model is the room's), with the overlay that maps both onto the picture.
corvanta_gui_files(
    SOURCES
        ForensicWatermarkController.cpp ForensicWatermarkController.h
        WatermarkController.cpp WatermarkController.h
        WatermarkOverlayController.cpp WatermarkOverlayController.h
    QML
        WatermarkOverlay.qml
        Watermark.qml
        ForensicWatermark.qml
)
