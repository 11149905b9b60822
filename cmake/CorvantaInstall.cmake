# `cmake --install`: the programs, and the desktop entry and icon that let the desktop start the
# client and hand it `corvanta://` links (single sign-on comes back through one). The entry names the
# program by its installed path, so it is written at install time, when the prefix is final
# (`cmake --install build --prefix ~/.local` works as well as a system install).
include(GNUInstallDirs)

foreach(program Corvanta corvanta-cli CorvantaUpdater)
    if(TARGET ${program})
        install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    endif()
endforeach()
if(CORVANTA_SHARED_LIBRARIES)
    foreach(library CorvantaCore CorvantaPlatform CorvantaGui)
        install(TARGETS ${library} LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
    endforeach()
endif()

set(CORVANTA_DESKTOP_TEMPLATE "${CMAKE_SOURCE_DIR}/packaging/corvanta.desktop.in")
set(CORVANTA_DESKTOP_ENTRY "${CMAKE_BINARY_DIR}/packaging/corvanta.desktop")
install(CODE "
    set(CORVANTA_PROGRAM \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/Corvanta\")
    configure_file(\"${CORVANTA_DESKTOP_TEMPLATE}\" \"${CORVANTA_DESKTOP_ENTRY}\" @ONLY)
")
install(FILES "${CORVANTA_DESKTOP_ENTRY}" DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES "${CMAKE_SOURCE_DIR}/src/gui/resources/images/AppIcon.png"
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps RENAME corvanta.png)
