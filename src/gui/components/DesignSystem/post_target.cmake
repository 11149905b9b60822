# The shader behind CVIcon's recolouring, compiled to a .qsb next to the atoms that load it.
qt_add_shaders(CorvantaGui corvanta_design_system_shaders
    PREFIX /corvanta/gui/components/DesignSystem
    BASE "${CMAKE_CURRENT_LIST_DIR}"
    FILES "${CMAKE_CURRENT_LIST_DIR}/Atoms/shaders/colorize.frag")
