# A stream's pictures on their way to a renderer: the input a tile's worker drains, the bounded queues,
# and the frame source and target the renderers and the Vulkan window see a tile through.
corvanta_gui_files(
    SOURCES
        VideoFrameInput.cpp VideoFrameInput.h
        FrameQueue.h RenderFrame.h RenderFrameSource.h RenderTarget.h
)
