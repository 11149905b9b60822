# The watermarks: the forensic watermark of the room and the overlay over the shown stream.
corvanta_gui_files(
    SOURCES
        ForensicWatermark.cpp ForensicWatermark.h
        WatermarkOverlayController.cpp WatermarkOverlayController.h
)
