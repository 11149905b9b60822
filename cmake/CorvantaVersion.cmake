# Product version and source revision, baked into a generated header.
# The revision is re-read at every build so that a new commit never ships a stale one.
set(CORVANTA_VERSION "${PROJECT_VERSION}")
set(CORVANTA_VERSION_HEADER_DIR "${CMAKE_BINARY_DIR}/generated")
file(MAKE_DIRECTORY "${CORVANTA_VERSION_HEADER_DIR}/Corvanta")

add_custom_target(CorvantaRevision
    COMMAND ${CMAKE_COMMAND}
        -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
        -DOUTPUT=${CORVANTA_VERSION_HEADER_DIR}/Corvanta/BuildInfo.h
        -DVERSION=${CORVANTA_VERSION}
        -P ${CMAKE_SOURCE_DIR}/cmake/WriteBuildInfo.cmake
    BYPRODUCTS ${CORVANTA_VERSION_HEADER_DIR}/Corvanta/BuildInfo.h
    COMMENT "Reading the source revision"
    VERBATIM)
