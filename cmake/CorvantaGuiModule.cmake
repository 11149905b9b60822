# Each folder of the graphical client (src/gui/components/<Component>, src/gui/windows/<Window>, …)
# describes its files in a `module.cmake` that calls corvanta_gui_files(). src/gui/CMakeLists.txt
# includes every such file and builds one QML module `gui` from the collected lists, so a new
# component is added by adding its folder and nothing else.
#
#   corvanta_gui_files(
#       SOURCES    Foo.cpp Foo.h            C++ of the module (controllers register with QML_ELEMENT)
#       QML        Foo.qml                  QML documents of the module
#       SINGLETONS Colors.qml               QML documents that are singletons (also listed nowhere else)
#       RESOURCES  fonts/x.ttf qmldir        other files under /corvanta/gui/
#       LIBRARIES  Qt6::Multimedia          extra libraries the sources need
#   )
# Paths are relative to the folder of the calling module.cmake.
function(corvanta_gui_files)
    cmake_parse_arguments(ARG "" "" "SOURCES;QML;SINGLETONS;RESOURCES;LIBRARIES" ${ARGN})
    set(dir "${CMAKE_CURRENT_LIST_DIR}")
    foreach(kind SOURCES QML SINGLETONS RESOURCES)
        set(paths "")
        foreach(file IN LISTS ARG_${kind})
            list(APPEND paths "${dir}/${file}")
        endforeach()
        set_property(GLOBAL APPEND PROPERTY CORVANTA_GUI_${kind} ${paths})
    endforeach()
    set_property(GLOBAL APPEND PROPERTY CORVANTA_GUI_LIBRARIES ${ARG_LIBRARIES})
endfunction()
