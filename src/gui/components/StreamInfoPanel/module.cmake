# The information panel of a content stream: what the stream delivers against what the display shows.
corvanta_gui_files(
    SOURCES
        StreamInfoPanelController.cpp StreamInfoPanelController.h
        StreamInfoPanelValue.h
        ColorDescriptionNames.cpp ColorDescriptionNames.h
    QML
        StreamInfoPanel.qml
)
