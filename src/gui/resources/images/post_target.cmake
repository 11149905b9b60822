# Pictures under /images/ and the application icon at /AppIcon.png.
file(GLOB corvanta_image_files CONFIGURE_DEPENDS "${CMAKE_CURRENT_LIST_DIR}/*.png")
list(REMOVE_ITEM corvanta_image_files "${CMAKE_CURRENT_LIST_DIR}/AppIcon.png")
qt_add_resources(CorvantaGui corvanta_images
    PREFIX /images
    BASE "${CMAKE_CURRENT_LIST_DIR}"
    FILES ${corvanta_image_files})
qt_add_resources(CorvantaGui corvanta_app_icon
    PREFIX /
    BASE "${CMAKE_CURRENT_LIST_DIR}"
    FILES "${CMAKE_CURRENT_LIST_DIR}/AppIcon.png")
