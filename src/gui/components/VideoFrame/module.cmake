# The video surface: a Qt Quick item that queues, converts and hands one source's pictures to its
# Vulkan renderer, and the frame mask that lets the video show through the QML layer.
corvanta_gui_files(
    SOURCES
        VideoFrameController.cpp VideoFrameController.h
        VideoFrameColours.h
        VideoFrameControllerValues.cpp
        VideoFrameColorConversion.cpp
        VideoFrameRenderFigures.cpp VideoFrameRenderFigures.h
    QML
        VideoFrame.qml
        VideoFrameRenderer.qml
)
