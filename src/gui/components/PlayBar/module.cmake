# The play bars of streams: the controller, its texts and the two bar views with their scrubbers
# and volume sliders.
corvanta_gui_files(
    SOURCES
        PlayBarController.cpp PlayBarController.h
        PlayBarFormat.cpp PlayBarFormat.h
    QML
        PlayBar.qml PlayBarScrubber.qml PlayBarVolumeSlider.qml
)
