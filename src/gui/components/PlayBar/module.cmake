# The play bars of streams: what a bar shows, the controller with its audio meter, scrubber preview and
# playback rules, its texts, and the two bar views with their scrubbers and volume sliders.
corvanta_gui_files(
    SOURCES
        PlayBarState.cpp PlayBarState.h
        PlayBarController.cpp PlayBarController.h
        PlayBarFormat.cpp PlayBarFormat.h
        PlayBarAudioMeter.cpp PlayBarAudioMeter.h
        PlayBarPlayback.cpp PlayBarPlayback.h
        PlayBarPreview.cpp PlayBarPreview.h
    QML
        PlayBar.qml PlayBarRemoteControl.qml PlayBarScrubber.qml PlayBarVolumeSlider.qml
        PlayBarV3.qml PlayBarV3Button.qml PlayBarV3Scrubber.qml PlayBarV3VolumeSlider.qml
        PlayBarScrubberPreview.qml PlayBarLevelBars.qml PlayBarToolTip.qml
        PlayBarMute.js
)
