# Writes BuildInfo.h only when its content changes, so an unchanged revision rebuilds nothing.
set(revision "000000000")
find_package(Git QUIET)
if(GIT_FOUND)
    execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --short=9 HEAD
        WORKING_DIRECTORY ${SOURCE_DIR}
        OUTPUT_VARIABLE git_revision
        RESULT_VARIABLE git_result
        ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(git_result EQUAL 0 AND git_revision MATCHES "^[0-9a-f]+$")
        string(SUBSTRING "${git_revision}" 0 9 revision)
    endif()
endif()
set(content "#pragma once\n\nnamespace Corvanta::Build {\ninline constexpr const char *Version = \"${VERSION}\";\ninline constexpr const char *Revision = \"${revision}\";\n}\n")
if(EXISTS "${OUTPUT}")
    file(READ "${OUTPUT}" old)
endif()
if(NOT old STREQUAL content)
    file(WRITE "${OUTPUT}" "${content}")
endif()
