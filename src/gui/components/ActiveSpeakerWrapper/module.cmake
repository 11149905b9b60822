# The large frame of the main viewer that shows the primary stream.
corvanta_gui_files(
    SOURCES
        ActiveSpeakerWrapperController.cpp ActiveSpeakerWrapperController.h
    QML
        ActiveSpeakerWrapper.qml
)
