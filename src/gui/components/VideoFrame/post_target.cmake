# The frame mask of VideoFrameRenderer.qml is a Qt Quick ShaderEffect, so it ships as a Qt shader
# pack (qsb) rather than as SPIR-V for our own pipelines.
qt_add_shaders(CorvantaGui corvanta_frame_mask
    PREFIX /corvanta/gui/resources/shaders
    BASE "${CMAKE_CURRENT_LIST_DIR}/../../resources/shaders"
    FILES "${CMAKE_CURRENT_LIST_DIR}/../../resources/shaders/FrameMask.frag")
