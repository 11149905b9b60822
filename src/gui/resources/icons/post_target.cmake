# Icons lie at the root of the resource tree (/icons/filled/…, /icons/outline/…, /icons/drawings/…,
# /icons/…), where IconSources and the views name them. The files are committed; tools/icons/ says
# where they come from.
file(GLOB_RECURSE corvanta_icon_files CONFIGURE_DEPENDS
    "${CMAKE_CURRENT_LIST_DIR}/*.svg" "${CMAKE_CURRENT_LIST_DIR}/*.png")
qt_add_resources(CorvantaGui corvanta_icons
    PREFIX /icons
    BASE "${CMAKE_CURRENT_LIST_DIR}"
    FILES ${corvanta_icon_files})
