# The video surface: a Qt Quick item that queues, converts and hands one source's pictures to its
# Vulkan renderer, and the frame mask that lets the video show through the QML layer.
corvanta_gui_files(
    SOURCES
        VideoFrameController.cpp VideoFrameController.h
        VideoFrameControllerValues.cpp
        VideoFrameColorConversion.cpp
        VideoFrameInput.cpp VideoFrameInput.h
        FrameQueue.h RenderFrame.h RenderFrameSource.h RenderTarget.h
    QML
        VideoFrame.qml
        VideoFrameRenderer.qml
)
