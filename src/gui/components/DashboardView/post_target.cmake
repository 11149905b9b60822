# The room card's picture and glow, compiled to a .qsb next to the tile that loads it.
qt_add_shaders(CorvantaGui corvanta_dashboard_shaders
    PREFIX /corvanta/gui/components/DashboardView
    BASE "${CMAKE_CURRENT_LIST_DIR}"
    FILES "${CMAKE_CURRENT_LIST_DIR}/shaders/roomcard.frag" "${CMAKE_CURRENT_LIST_DIR}/shaders/roomcardfill.frag")
