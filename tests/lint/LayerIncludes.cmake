# Fails, naming each offending line, when a source file includes a header of a layer above its own, when it
# names a header of another folder by the header's file name alone (that compiles only because every folder
# of the client is on its include path, and it hides the layer it reaches), or when it lies in a folder that
# no layer holds. The layers, from the bottom: the core ← helpers and shared names ← rendering ← the app's
# services ← the room ← view components ← windows ← the application. A layer may include its own headers
# and those of every layer below it; there is no list of exceptions.
# Run as: cmake -DROOT=<source tree> -P LayerIncludes.cmake
get_filename_component(ROOT "${ROOT}" ABSOLUTE)
if(NOT IS_DIRECTORY "${ROOT}/src/gui")
    message(FATAL_ERROR "No client sources under '${ROOT}'")
endif()

# Bottom to top: the layer's name, then its folders. `src/gui` holds only the files directly in it.
set(layers
    "core:core,platform"
    "utils:src/gui/utils,src/shared"
    "rendering:src/gui/modules/Renderer"
    "services:src/gui/services,src/gui/assetlibrary"
    "room:src/gui/room"
    "components:src/gui/components"
    "windows:src/gui/windows"
    "app:src/gui")

set(folders "")
set(level 0)
foreach(layer IN LISTS layers)
    string(REPLACE ":" ";" parts "${layer}")
    list(GET parts 0 name)
    list(GET parts 1 paths)
    string(REPLACE "," ";" paths "${paths}")
    foreach(path IN LISTS paths)
        list(APPEND folders "${path}")
        set("level_of_${path}" ${level})
        set("layer_of_${path}" ${name})
    endforeach()
    math(EXPR level "${level} + 1")
endforeach()

# The layer folder of a repository-relative file: the longest folder that holds it; `src/gui` only for
# the files directly in it. Empty when no layer holds it.
function(layer_folder out file)
    get_filename_component(dir "${file}" DIRECTORY)
    set(best "")
    foreach(folder IN LISTS folders)
        if(folder STREQUAL "src/gui")
            if(dir STREQUAL "src/gui")
                set(best "${folder}")
            endif()
            continue()
        endif()
        string(LENGTH "${folder}" length)
        string(LENGTH "${best}" best_length)
        if((dir STREQUAL folder OR dir MATCHES "^${folder}/") AND length GREATER best_length)
            set(best "${folder}")
        endif()
    endforeach()
    set(${out} "${best}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE sources RELATIVE "${ROOT}" "${ROOT}/core/*.h" "${ROOT}/core/*.cpp" "${ROOT}/platform/*.h"
     "${ROOT}/platform/*.cpp" "${ROOT}/src/*.h" "${ROOT}/src/*.cpp")
list(SORT sources)
# Every header of the client by its file name, for includes that spell no folder.
foreach(source IN LISTS sources)
    if(source MATCHES "^src/gui/.*\\.h$")
        get_filename_component(header_name "${source}" NAME)
        list(APPEND "headers_named_${header_name}" "${source}")
    endif()
endforeach()

set(offending "")
set(include_line "(^|\n)[ \t]*#[ \t]*include[ \t]*([\"<])([^\">\n]+)[\">]")
foreach(source IN LISTS sources)
    layer_folder(own_folder "${source}")
    if(NOT own_folder)
        string(APPEND offending "\n  ${source}: lies in no layer's folder")
        continue()
    endif()
    get_filename_component(own_dir "${source}" DIRECTORY)
    file(READ "${ROOT}/${source}" text)
    string(REGEX MATCHALL "${include_line}" includes "${text}")
    foreach(include IN LISTS includes)
        string(REGEX MATCH "${include_line}" _ "${include}")
        set(leading "${CMAKE_MATCH_1}")
        set(quote "${CMAKE_MATCH_2}")
        set(name "${CMAKE_MATCH_3}")
        # Where the compiler finds it: beside the file (quoted only), then from the client's and the
        # shared names' folders; a file name alone may also find a header in any folder of the client.
        set(target "")
        set(candidates "")
        if(quote STREQUAL "\"")
            list(APPEND candidates "${own_dir}/${name}")
        endif()
        list(APPEND candidates "src/gui/${name}" "src/shared/${name}")
        foreach(candidate IN LISTS candidates)
            if(EXISTS "${ROOT}/${candidate}" AND NOT IS_DIRECTORY "${ROOT}/${candidate}")
                file(RELATIVE_PATH target "${ROOT}" "${ROOT}/${candidate}")
                break()
            endif()
        endforeach()
        string(STRIP "${include}" line)
        # The line number, for the lines reported only.
        macro(locate)
            string(FIND "${text}" "${include}" at)
            string(SUBSTRING "${text}" 0 ${at} before)
            string(REGEX MATCHALL "\n" breaks "${before}${leading}")
            list(LENGTH breaks number)
            math(EXPR number "${number} + 1")
        endmacro()
        if(NOT target AND NOT name MATCHES "/" AND DEFINED "headers_named_${name}")
            list(GET "headers_named_${name}" 0 found)
            locate()
            string(APPEND offending "\n  ${source}:${number}: ${line}: names ${found} by its file name alone")
            continue()
        endif()
        if(NOT target)
            continue()
        endif()
        layer_folder(target_folder "${target}")
        if(NOT target_folder)
            continue()
        endif()
        if(level_of_${target_folder} GREATER level_of_${own_folder})
            locate()
            string(APPEND offending
                "\n  ${source}:${number}: ${line}: ${layer_of_${own_folder}} includes ${layer_of_${target_folder}}")
        endif()
    endforeach()
endforeach()

if(offending)
    message(FATAL_ERROR "Includes that break the layers:${offending}")
endif()
list(LENGTH sources count)
message(STATUS "${count} files, every include within its layer or below it")
