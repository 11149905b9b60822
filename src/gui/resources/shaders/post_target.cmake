# GLSL shaders, compiled to SPIR-V at build time and embedded under /corvanta/gui/resources/shaders/
# as <name>.spv. A new stage is added by adding its source file to the list; the *.glsl files beside
# them are include files and rebuild every stage when they change, as does the core's colour constants
# header that they include.
find_program(CORVANTA_GLSLANG_VALIDATOR glslangValidator REQUIRED)

set(corvanta_shader_dir "${CMAKE_CURRENT_LIST_DIR}")
set(corvanta_shader_out "${CMAKE_CURRENT_BINARY_DIR}/resources/shaders")
set(corvanta_shader_stages
    GuiRender.vert
    GuiRender.frag
    VideoFrame.vert
    VideoFrameRGB8.frag
    VideoFrameYUV8.frag
    VideoFrameYUV16.frag
    VideoFrameFillBackground.frag
)
file(GLOB corvanta_shader_includes CONFIGURE_DEPENDS "${corvanta_shader_dir}/*.glsl")

set(corvanta_shader_binaries "")
foreach(stage IN LISTS corvanta_shader_stages)
    set(binary "${corvanta_shader_out}/${stage}.spv")
    add_custom_command(
        OUTPUT "${binary}"
        COMMAND "${CMAKE_COMMAND}" -E make_directory "${corvanta_shader_out}"
        COMMAND "${CORVANTA_GLSLANG_VALIDATOR}" -V --target-env vulkan1.0 --quiet -I${corvanta_shader_dir}
                -I${CMAKE_SOURCE_DIR}/core/include -o "${binary}" "${corvanta_shader_dir}/${stage}"
        DEPENDS "${corvanta_shader_dir}/${stage}" ${corvanta_shader_includes}
                "${CMAKE_SOURCE_DIR}/core/include/Corvanta/ColorConstants.h"
        COMMENT "Compiling shader ${stage}"
        VERBATIM)
    list(APPEND corvanta_shader_binaries "${binary}")
endforeach()

qt_add_resources(CorvantaGui corvanta_gui_shaders
    PREFIX /corvanta/gui/resources/shaders
    BASE "${corvanta_shader_out}"
    FILES ${corvanta_shader_binaries})
