# Fails, naming each offending line, when a file of the room layer (ROOM_DIR) includes a header of the
# layers above it: view controllers, views, windows, the QML scene helpers or the application. The room
# reaches them only through its view host.
get_filename_component(ROOM_DIR "${ROOM_DIR}" ABSOLUTE)
if(NOT IS_DIRECTORY "${ROOM_DIR}")
    message(FATAL_ERROR "No room layer at '${ROOM_DIR}'")
endif()

set(upward "(\\.\\./)*(components/[^\">]*Controller[^\">]*|components/(ToastNotifications|LobbyView|LiveRoom|StreamModals|PushToTalkWarning|Thumbnails|PlayBar|Stream)/[^\">]*|windows/[^\">]*|utils/QmlScene\\.h|CorvantaApp\\.h)")
set(include_line "^[ \t]*#[ \t]*include[ \t]*[<\"]${upward}[\">]")

file(GLOB_RECURSE sources RELATIVE "${ROOM_DIR}" "${ROOM_DIR}/*.h" "${ROOM_DIR}/*.cpp")
list(SORT sources)
set(offending "")
foreach(source IN LISTS sources)
    file(STRINGS "${ROOM_DIR}/${source}" lines)
    set(number 0)
    foreach(line IN LISTS lines)
        math(EXPR number "${number} + 1")
        if(line MATCHES "${include_line}")
            string(APPEND offending "\n  ${source}:${number}: ${line}")
        endif()
    endforeach()
endforeach()

if(offending)
    message(FATAL_ERROR "The room layer includes headers of the layers above it:${offending}")
endif()
message(STATUS "The room layer includes nothing above it (${ROOM_DIR})")
