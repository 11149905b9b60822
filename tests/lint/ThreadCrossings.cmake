# Fails, naming each line, where code under src/gui/ makes a thread or a pool of its own, hands work to
# Qt's global pool, or queues a call to another object's thread: work crosses threads through
# RunOnThreadOf (utils/ThreadHandOff) or ThenOnThreadOf (Corvanta/Async.h), on the core's pool.
# The threads that are owned on purpose stay: the hand-off itself, the per-tile conversion worker and the
# app-integration process monitor's polling thread. A queued call
# to `this` is a deferral on the object's own thread and passes. Line comments are not read.
# In these files and in the core's, the updater's and the console client's, a continuation that names
# its context (then, onFailed or onCanceled with a context first) must hang off a chain that starts
# with ThenOnThreadOf, whose future finishes on that context's thread: a then(context, ...) straight on
# another thread's future races with the context's destruction. The application object as the context
# passes: it outlives every continuation. The check reads the chain as text back to the start of its
# expression, so it cannot tell a future that already finishes on the context's thread from one that
# does not; such a future goes through ThenOnThreadOf too, which costs it nothing.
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
file(GLOB_RECURSE continued_sources "${ROOT}/src/gui/*.cpp" "${ROOT}/src/gui/*.h" "${ROOT}/core/src/*.cpp"
    "${ROOT}/core/src/*.h" "${ROOT}/updater/*.cpp" "${ROOT}/updater/*.h" "${ROOT}/cli/*.cpp" "${ROOT}/cli/*.h")
# Contexts that outlive every continuation.
set(lasting_contexts "^(app|qApp|QCoreApplication::instance\\(\\))$")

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

# Where the arguments of each call of `name` in `text` start, just past its opening parenthesis.
function(call_starts text name out)
    set(starts "")
    set(rest "${text}")
    set(consumed 0)
    string(LENGTH "${name}(" name_length)
    while(TRUE)
        string(FIND "${rest}" "${name}(" at)
        if(at LESS 0)
            break()
        endif()
        math(EXPR skip "${at} + ${name_length}")
        math(EXPR consumed "${consumed} + ${skip}")
        list(APPEND starts ${consumed})
        string(SUBSTRING "${rest}" ${skip} -1 rest)
    endwhile()
    set(${out} "${starts}" PARENT_SCOPE)
endfunction()

# The text of `arguments` (a call's, with its closing parenthesis) up to its first top-level comma, and
# whether there is one.
function(first_argument arguments out more)
    string(REGEX MATCHALL "[(){},]|[^(){},]+" tokens "${arguments}")
    set(depth 0)
    set(first "")
    set(${more} FALSE PARENT_SCOPE)
    foreach(token IN LISTS tokens)
        if(token STREQUAL "(" OR token STREQUAL "{")
            math(EXPR depth "${depth} + 1")
        elseif(token STREQUAL ")" OR token STREQUAL "}")
            math(EXPR depth "${depth} - 1")
        elseif(token STREQUAL "," AND depth EQUAL 0)
            set(${more} TRUE PARENT_SCOPE)
            break()
        endif()
        string(APPEND first "${token}")
    endforeach()
    string(STRIP "${first}" first)
    set(${out} "${first}" PARENT_SCOPE)
endfunction()

# Whether the chain that `text` ends in (the expression before a `.then(`) starts with ThenOnThreadOf:
# read backwards over balanced brackets to the start of the expression, the names outside every bracket
# are the chain's own.
function(chain_starts_guarded text out)
    string(REGEX MATCHALL "[(){},]|[^(){},]+" tokens "${text}")
    list(LENGTH tokens count)
    set(depth 0)
    set(guarded FALSE)
    set(index ${count})
    while(index GREATER 0)
        math(EXPR index "${index} - 1")
        list(GET tokens ${index} token)
        if(token STREQUAL ")" OR token STREQUAL "}")
            math(EXPR depth "${depth} + 1")
        elseif(token STREQUAL "(" OR token STREQUAL "{")
            if(depth EQUAL 0)
                break()
            endif()
            math(EXPR depth "${depth} - 1")
        elseif(token STREQUAL ",")
            if(depth EQUAL 0)
                break()
            endif()
        elseif(depth EQUAL 0 AND token MATCHES "(^|[^A-Za-z0-9_])ThenOnThreadOf[ \t\r\n]*$")
            set(guarded TRUE)
        endif()
    endwhile()
    set(${out} ${guarded} PARENT_SCOPE)
endfunction()

# A line comment's text blanked out, line breaks kept; brackets and semicolons (which would split CMake's
# lists) made parentheses and commas.
function(readable_text source out)
    file(READ "${source}" raw)
    string(REPLACE "[" "(" text "${raw}")
    string(REPLACE "]" ")" text "${text}")
    string(REPLACE ";" "," text "${text}")
    string(REGEX REPLACE "//[^\n]*" "" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

set(unguarded "")
foreach(source IN LISTS continued_sources)
    file(RELATIVE_PATH relative "${ROOT}" "${source}")
    readable_text("${source}" text)
    foreach(step IN ITEMS then onFailed onCanceled)
        call_starts("${text}" ".${step}" starts)
        string(LENGTH ".${step}(" step_length)
        foreach(start IN LISTS starts)
            call_arguments("${text}" ${start} arguments)
            first_argument("${arguments}" context more)
            if(more AND NOT context MATCHES "^QtFuture::Launch" AND NOT context MATCHES "${lasting_contexts}")
                # The chain before it, as far back as one expression can reach in a function.
                math(EXPR offset "${start} - ${step_length}")
                set(window_start 0)
                if(offset GREATER 6000)
                    math(EXPR window_start "${offset} - 6000")
                endif()
                math(EXPR window_length "${offset} - ${window_start}")
                string(SUBSTRING "${text}" ${window_start} ${window_length} before)
                chain_starts_guarded("${before}" guarded)
                if(NOT guarded)
                    line_of("${text}" ${offset} line)
                    string(APPEND unguarded "  ${relative}:${line}: ${step}(${context}, ...)\n")
                endif()
            endif()
        endforeach()
    endforeach()
endforeach()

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
    # Brackets cannot matter to any pattern here.
    readable_text("${source}" text)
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
    call_starts("${text}" "invokeMethod" starts)
    foreach(start IN LISTS starts)
        call_arguments("${text}" ${start} arguments)
        string(REGEX MATCH "Qt::(Blocking)?QueuedConnection" queued "${arguments}")
        string(REGEX MATCH "^[ \t\r\n]*this[ \t\r\n]*," to_self "${arguments}")
        if(queued AND (NOT to_self OR queued MATCHES "Blocking"))
            math(EXPR offset "${start} - 13")
            line_of("${text}" ${offset} line)
            string(REGEX MATCH "^[^,]*" target "${arguments}")
            string(STRIP "${target}" target)
            string(APPEND found "  ${relative}:${line}: invokeMethod(${target}, ..., ${queued})\n")
        endif()
    endforeach()
endforeach()

if(found OR unguarded)
    set(report "")
    if(found)
        string(APPEND report "Work that crosses threads outside RunOnThreadOf and ThenOnThreadOf:\n${found}")
    endif()
    if(unguarded)
        string(APPEND report "Continuations that name a context on a future that has not gone through "
            "ThenOnThreadOf(context, future, continuation):\n${unguarded}")
    endif()
    message(FATAL_ERROR "${report}")
endif()
list(LENGTH sources count)
list(LENGTH continued_sources continued_count)
message(STATUS "${count} files, no thread of their own and no queued call to another object's thread; "
    "${continued_count} files, every continuation with a context behind ThenOnThreadOf")
