# The base of every Vulkan-rendered window: swap chain, frame loop, render formats, QML hook-up.
corvanta_gui_files(
    SOURCES
        VulkanWindow.cpp VulkanWindow.h
        WindowSwapChain.cpp WindowSwapChain.h
        VulkanWindowFrameLoop.cpp
        WindowOutputFormat.cpp WindowOutputFormat.h
        RenderFormat.h RenderFormatNegotiation.cpp
        SurfaceFormatChoice.cpp SurfaceFormatChoice.h
        ToneMapping.cpp ToneMapping.h ToneMappingMode.h
        FrameDamage.cpp FrameDamage.h
        WindowFrameAreas.cpp WindowFrameAreas.h
        FrameFailureBackOff.cpp FrameFailureBackOff.h
        WindowFrameFailures.cpp WindowFrameFailures.h
        FrameAnimationDriver.cpp FrameAnimationDriver.h
        FramePacer.cpp FramePacer.h
        VideoFramePacing.cpp VideoFramePacing.h
        FrameTimer.cpp FrameTimer.h FrameTimes.h
        FrameLoopFunctions.cpp FrameLoopFunctions.h
        WindowBorderItem.cpp WindowBorderItem.h
)
