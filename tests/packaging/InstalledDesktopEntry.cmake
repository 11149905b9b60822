# cmake -DBUILD_DIR=… -DPREFIX=… -DVALIDATE=<desktop-file-validate> -P InstalledDesktopEntry.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
    RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

set(entry "${PREFIX}/share/applications/corvanta.desktop")
foreach(installed "${PREFIX}/bin/Corvanta" "${entry}" "${PREFIX}/share/icons/hicolor/256x256/apps/corvanta.png")
    if(NOT EXISTS "${installed}")
        message(FATAL_ERROR "Not installed: ${installed}")
    endif()
endforeach()

execute_process(COMMAND "${VALIDATE}" "${entry}" RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0 OR NOT output STREQUAL "")
    message(FATAL_ERROR "desktop-file-validate: ${output}")
endif()

file(READ "${entry}" text)
foreach(expected "\nExec=\"${PREFIX}/bin/Corvanta\" %u\n" "\nMimeType=x-scheme-handler/corvanta;\n" "\nIcon=corvanta\n")
    string(FIND "${text}" "${expected}" found)
    if(found EQUAL -1)
        message(FATAL_ERROR "The entry lacks the line: ${expected}")
    endif()
endforeach()
# The installed programs find the libraries they were installed with.
foreach(program corvanta-cli Corvanta)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E env QT_QPA_PLATFORM=offscreen "${PREFIX}/bin/${program}" version
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "The installed ${program} does not start (${result}): ${output}")
    endif()
endforeach()

# The programs are large; the check needs only the entry.
file(REMOVE_RECURSE "${PREFIX}")
