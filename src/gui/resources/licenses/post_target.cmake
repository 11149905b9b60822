# Licences of the fonts and icons the client carries, for the licences view:
# /corvanta/gui/resources/licenses/<file>.
file(GLOB corvanta_licence_files CONFIGURE_DEPENDS "${CMAKE_CURRENT_LIST_DIR}/*.txt")
qt_add_resources(CorvantaGui corvanta_licences
    PREFIX /corvanta/gui/resources/licenses
    BASE "${CMAKE_CURRENT_LIST_DIR}"
    FILES ${corvanta_licence_files})
