# Fails when a configuration store call spells its key as a string literal: keys come from
# SettingsKeys.h (and the core's Corvanta/ConfigurationKeys.h), so a renamed key cannot leave a
# stale spelling behind. The store's own tests and benchmark use made-up keys on purpose and are left out.
# Run as: cmake -DROOT=<source dir> -P SettingsKeyLiterals.cmake
set(calls "GetProperty[A-Za-z0-9]*|SetProperty[A-Za-z0-9]*|HasProperty|RemoveProperty")
string(APPEND calls "|FindStringInArrayProperty|AddStringToArrayProperty|RemoveStringFromArrayProperty")
set(literal_call "(${calls})\\([ \t\r\n]*\"[^\"]*\"")

file(GLOB_RECURSE sources
    "${ROOT}/core/*.cpp" "${ROOT}/core/*.h"
    "${ROOT}/src/*.cpp" "${ROOT}/src/*.h"
    "${ROOT}/platform/*.cpp" "${ROOT}/platform/*.h"
    "${ROOT}/tests/*.cpp" "${ROOT}/tests/*.h"
    "${ROOT}/bench/*.cpp" "${ROOT}/bench/*.h"
    "${ROOT}/fuzz/*.cpp" "${ROOT}/fuzz/*.h")
list(FILTER sources EXCLUDE REGEX "/(tests/core/Configuration|bench/configuration)/")

set(found "")
foreach(source IN LISTS sources)
    file(READ "${source}" text)
    string(REGEX MATCHALL "${literal_call}" hits "${text}")
    foreach(hit IN LISTS hits)
        file(RELATIVE_PATH relative "${ROOT}" "${source}")
        string(APPEND found "  ${relative}: ${hit}\n")
    endforeach()
endforeach()

if(found)
    message(FATAL_ERROR "Configuration calls with a literal key (use the constants of SettingsKeys.h):\n${found}")
endif()
list(LENGTH sources count)
message(STATUS "${count} files, no literal configuration keys")
