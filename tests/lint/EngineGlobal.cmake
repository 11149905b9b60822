# Fails when the graphical client names the process's room engine anywhere but where the application
# makes it: windows, views and the room are handed the engine they act on.
# Run as: cmake -DROOT=<source dir> -P EngineGlobal.cmake
file(GLOB_RECURSE sources "${ROOT}/src/gui/*.cpp" "${ROOT}/src/gui/*.h")
list(FILTER sources EXCLUDE REGEX "/src/gui/CorvantaApp\\.cpp$")

set(found "")
foreach(source IN LISTS sources)
    file(STRINGS "${source}" lines REGEX "VideoRoom::Instance\\(")
    foreach(line IN LISTS lines)
        file(RELATIVE_PATH relative "${ROOT}" "${source}")
        string(STRIP "${line}" line)
        string(APPEND found "  ${relative}: ${line}\n")
    endforeach()
endforeach()

if(found)
    message(FATAL_ERROR "The room engine taken from its global (hand it in instead):\n${found}")
endif()
list(LENGTH sources count)
message(STATUS "${count} files, the room engine handed in")
