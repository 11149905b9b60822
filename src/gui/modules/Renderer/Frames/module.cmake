# A stream's pictures on their way to a renderer: the stream's media feed, the input a video item reads
# it with, the intake its renderer draws from, and the frame source and target the Vulkan window sees a
# video item through.
corvanta_gui_files(
    SOURCES
        MediaFeed.cpp MediaFeed.h
        VideoFrameInput.cpp VideoFrameInput.h
        FrameQueue.h RenderFrame.h RenderIntake.h RenderFrameSource.h RenderTarget.h
)
