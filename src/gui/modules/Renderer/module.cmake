# Renderers that draw into a Vulkan window's render pass, and the helpers that make QML objects in a
# window's scene.
corvanta_gui_files(
    SOURCES
        QmlScene.cpp QmlScene.h
)

# The window's offscreen QML scene and its compositing pipeline.
corvanta_gui_files(
    SOURCES
        QmlVulkanRenderControl.cpp QmlVulkanRenderControl.h
        VulkanQmlOffscreenRenderer.cpp VulkanQmlOffscreenRenderer.h
        VulkanQmlOffscreenRendererPipeline.cpp
        VulkanQmlOffscreenRendererTargets.cpp VulkanQmlOffscreenRendererTargets.h
        SceneDrawnAreas.cpp SceneDrawnAreas.h
        SceneStencilUse.cpp SceneStencilUse.h
    LIBRARIES
        Qt6::QuickPrivate
)

# The video renderer: one item's pictures uploaded to textures and drawn in the window's render pass.
corvanta_gui_files(
    SOURCES
        VideoFrameVulkanRenderer.cpp VideoFrameVulkanRenderer.h
        VideoFrameVulkanRendererUpload.cpp
        VideoFrameVulkanRendererPipeline.cpp
        VideoFrameVulkanRendererDraw.cpp
        VideoPlaneImage.cpp VideoPlaneImage.h
        PlaneCopier.cpp PlaneCopier.h
        PlaneCopierHalving.cpp PlaneCopierHalving.h
        TileConversion.cpp TileConversion.h
        VideoDeviceFunctions.cpp VideoDeviceFunctions.h
        PicturesShownLog.cpp PicturesShownLog.h
)
