# Fails, naming each line, where code under src/gui/ makes a thread or a pool of its own, hands work to
# Qt's global pool, or queues a call to another object's thread: work crosses threads through
# RunOnThreadOf (utils/ThreadHandOff) or a continuation that names its context, on the core's pool.
# The threads that are owned on purpose stay: the hand-off itself, the per-tile conversion worker and
# the app-integration process monitor's polling thread. A queued call to `this` is a deferral on the
# object's own thread and passes. Line comments are not read.
# Run as: cmake -DROOT=<source dir> -P ThreadCrossings.cmake
cmake_policy(VERSION 3.25)
set(owners
    "src/gui/utils/ThreadHandOff\\.(cpp|h)$"
    "src/gui/components/VideoFrame/VideoFrameController\\.(cpp|h)$"
    "src/gui/services/AppIntegrationsProcessMonitor\\.(cpp|h)$")
set(forbidden
    "std::j?thread[^A-Za-z0-9_]"
    "QtConcurrent"
    "QThreadPool"
    "QThread::create"
    "Corvanta::ThreadPool"
    "Corvanta/ThreadPool\\.h"
    "Launch::Async"
    "moveToThread")

file(GLOB_RECURSE sources "${ROOT}/src/gui/*.cpp" "${ROOT}/src/gui/*.h")

# The line of `offset` in `text`, 1 for the first.
function(line_of text offset out)
    string(SUBSTRING "${text}" 0 ${offset} before)
    string(REGEX MATCHALL "\n" breaks "${before}")
    list(LENGTH breaks count)
    math(EXPR line "${count} + 1")
    set(${out} ${line} PARENT_SCOPE)
endfunction()

# The arguments of the call whose opening parenthesis ends `text`'s first `length` characters.
function(call_arguments text start out)
    string(LENGTH "${text}" size)
    set(depth 1)
    set(position ${start})
    while(depth GREATER 0 AND position LESS size)
        string(SUBSTRING "${text}" ${position} 1 character)
        if(character STREQUAL "(")
            math(EXPR depth "${depth} + 1")
        elseif(character STREQUAL ")")
            math(EXPR depth "${depth} - 1")
        endif()
        math(EXPR position "${position} + 1")
    endwhile()
    math(EXPR length "${position} - ${start}")
    string(SUBSTRING "${text}" ${start} ${length} arguments)
    set(${out} "${arguments}" PARENT_SCOPE)
endfunction()

set(found "")
foreach(source IN LISTS sources)
    file(RELATIVE_PATH relative "${ROOT}" "${source}")
    set(owned FALSE)
    foreach(owner IN LISTS owners)
        if(relative MATCHES "${owner}")
            set(owned TRUE)
        endif()
    endforeach()
    if(owned)
        continue()
    endif()
    file(READ "${source}" raw)
    # Blank out line comments but keep the line breaks, so that offsets still give lines. Brackets
    # would split CMake's list elements: they cannot matter to any pattern here.
    string(REPLACE "[" "(" text "${raw}")
    string(REPLACE "]" ")" text "${text}")
    string(REPLACE ";" "," text "${text}")
    string(REGEX REPLACE "//[^\n]*" "" text "${text}")
    foreach(pattern IN LISTS forbidden)
        set(rest "${text}")
        set(consumed 0)
        while(TRUE)
            string(REGEX MATCH "${pattern}" hit "${rest}")
            if(NOT hit)
                break()
            endif()
            string(FIND "${rest}" "${hit}" at)
            math(EXPR offset "${consumed} + ${at}")
            line_of("${text}" ${offset} line)
            string(REGEX REPLACE "[^A-Za-z0-9_:/.]+$" "" shown "${hit}")
            string(APPEND found "  ${relative}:${line}: ${shown}\n")
            string(LENGTH "${hit}" hit_length)
            math(EXPR skip "${at} + ${hit_length}")
            string(SUBSTRING "${rest}" ${skip} -1 rest)
            math(EXPR consumed "${consumed} + ${skip}")
        endwhile()
    endforeach()
    set(rest "${text}")
    set(consumed 0)
    while(TRUE)
        string(FIND "${rest}" "invokeMethod(" at)
        if(at LESS 0)
            break()
        endif()
        math(EXPR start "${at} + 13")
        call_arguments("${rest}" ${start} arguments)
        string(REGEX MATCH "Qt::(Blocking)?QueuedConnection" queued "${arguments}")
        string(REGEX MATCH "^[ \t\r\n]*this[ \t\r\n]*," to_self "${arguments}")
        if(queued AND (NOT to_self OR queued MATCHES "Blocking"))
            math(EXPR offset "${consumed} + ${at}")
            line_of("${text}" ${offset} line)
            string(REGEX MATCH "^[^,]*" target "${arguments}")
            string(STRIP "${target}" target)
            string(APPEND found "  ${relative}:${line}: invokeMethod(${target}, ..., ${queued})\n")
        endif()
        string(SUBSTRING "${rest}" ${start} -1 rest)
        math(EXPR consumed "${consumed} + ${start}")
    endwhile()
endforeach()

if(found)
    message(FATAL_ERROR "Work that crosses threads outside RunOnThreadOf and then(context, ...):\n${found}")
endif()
list(LENGTH sources count)
message(STATUS "${count} files, no thread of their own and no queued call to another object's thread")
