# corvanta_add_test(<name>
#     SOURCES <files>               test sources (Qt Test, one QTEST_*MAIN each)
#     LIBRARIES <targets>           what the test links besides Qt Test
#     LABELS <unit|qml|vulkan ...>  slices a developer can run with `ctest -L`
#     WINDOW                        needs a real display (runs on the Xvfb server of the test run)
#     TIMEOUT <seconds>
#     SANITIZE)                     also built and run in the ThreadSanitizer configuration (see CORVANTA_SANITIZER)
# Tests without WINDOW run on the offscreen platform; every test gets a private HOME and XDG folders
# so that nothing touches the developer's own configuration.
if(NOT TARGET corvanta_tests)
    add_custom_target(corvanta_tests)
endif()

# In the AddressSanitizer configuration the test programs' own sources are compiled with AddressSanitizer
# only: UndefinedBehaviorSanitizer checks the libraries under test, and in a test's source it (with the
# fuzzer's coverage hooks, which only the libraries carry) doubled the compile time of every test without
# looking at code of the product.
set(CORVANTA_TEST_COMPILE_OPTIONS "")
if(CORVANTA_SANITIZER STREQUAL "address")
    get_directory_property(CORVANTA_TEST_COMPILE_OPTIONS DIRECTORY "${CMAKE_SOURCE_DIR}" COMPILE_OPTIONS)
    list(REMOVE_ITEM CORVANTA_TEST_COMPILE_OPTIONS -fsanitize=address,undefined)
    list(APPEND CORVANTA_TEST_COMPILE_OPTIONS -fsanitize=address)
endif()
function(corvanta_use_test_compile_options target)
    if(CORVANTA_TEST_COMPILE_OPTIONS)
        set_property(TARGET ${target} PROPERTY COMPILE_OPTIONS "${CORVANTA_TEST_COMPILE_OPTIONS}")
    endif()
endfunction()

# Qt's test libraries define QT_TESTCASE_BUILDDIR and QT_TESTCASE_SOURCEDIR with each test's own folders,
# and qtest.h looks at them, so a precompiled Qt Test would fit only the test it was built for (GCC refuses
# a precompiled header built with another value of a macro it reads). Our tests find their data beside
# their sources (QFINDTESTDATA falls back to the source file's folder), so they link Qt Test and Qt Quick
# Test through these targets, which carry everything else those libraries require.
if(NOT TARGET CorvantaQtTest)
    find_package(Qt6 REQUIRED COMPONENTS Test QuickTest)
    foreach(library IN ITEMS Test QuickTest)
        add_library(CorvantaQt${library} INTERFACE)
        get_target_property(includes Qt6::${library} INTERFACE_INCLUDE_DIRECTORIES)
        target_include_directories(CorvantaQt${library} INTERFACE ${includes})
        target_link_libraries(CorvantaQt${library} INTERFACE "$<LINK_ONLY:Qt6::${library}>")
    endforeach()
    target_compile_definitions(CorvantaQtTest INTERFACE QT_TESTLIB_LIB)
    target_compile_definitions(CorvantaQtQuickTest INTERFACE QT_QMLTEST_LIB)
    target_link_libraries(CorvantaQtQuickTest INTERFACE CorvantaQtTest)
endif()
# corvanta_test_libraries(<out> <libraries>…): the libraries with Qt's test libraries swapped for ours.
function(corvanta_test_libraries out)
    list(TRANSFORM ARGN REPLACE "^Qt6::(Quick)?Test$" "CorvantaQt\\1Test")
    set(${out} ${ARGN} PARENT_SCOPE)
endfunction()

# Tests share precompiled headers of the heavy Qt, Qt Test, JSON and standard headers, each built once:
# one for the tests of the graphical client, one for those of the core and the console client.
set(CORVANTA_TEST_PCH_HEADERS
    <algorithm> <atomic> <functional> <map> <memory> <mutex> <optional> <string> <thread> <vector> <future>
    <QObject> <QString> <QPointer> <QTimer> <QFile> <QDir> <QTemporaryDir> <QRegularExpression> <QThread>
    <QJsonDocument> <QJsonObject> <QJsonArray> <QFuture> <QTest> <QSignalSpy> <nlohmann/json.hpp>)
function(corvanta_test_pch target library)
    file(CONFIGURE OUTPUT "${CMAKE_BINARY_DIR}/${target}.cpp" CONTENT "// Carries a precompiled header of tests.\n")
    add_library(${target} OBJECT EXCLUDE_FROM_ALL "${CMAKE_BINARY_DIR}/${target}.cpp")
    target_link_libraries(${target} PRIVATE ${library} CorvantaQtTest)
    target_precompile_headers(${target} PRIVATE ${CORVANTA_TEST_PCH_HEADERS} ${ARGN})
    corvanta_use_test_compile_options(${target})
endfunction()
if(NOT TARGET corvanta_test_pch)
    corvanta_test_pch(corvanta_test_pch CorvantaGui
        <QGuiApplication> <QQuickItem> <QQuickWindow> <QQmlEngine> <QQmlComponent> <QScreen> <vulkan/vulkan.h>)
    corvanta_test_pch(corvanta_core_test_pch CorvantaCore <QCoreApplication>)
endif()

# Libraries opened at run time and closed again before the leak check runs at exit, with global state of
# theirs still allocated: OpenSSL (opened by Qt's TLS backend), Mesa's software Vulkan driver (opened and
# closed by the Vulkan loader with each instance) and Mesa's software OpenGL driver (opened by Qt's X11
# platform when it probes GLX). A leak inside a library that is no longer loaded
# has no name a suppression could match; loaded from the start, each stays until its own exit handler
# has freed that state.
if(CORVANTA_SANITIZER STREQUAL "address")
    find_library(CORVANTA_OPENSSL_SSL NAMES libssl.so.3)
    find_library(CORVANTA_OPENSSL_CRYPTO NAMES libcrypto.so.3)
    find_library(CORVANTA_LAVAPIPE NAMES libvulkan_lvp.so)
    find_library(CORVANTA_SWRAST NAMES swrast_dri.so PATH_SUFFIXES dri)
    set(preload)
    foreach(library IN ITEMS CORVANTA_OPENSSL_SSL CORVANTA_OPENSSL_CRYPTO CORVANTA_LAVAPIPE CORVANTA_SWRAST)
        if(${library})
            list(APPEND preload "${${library}}")
        endif()
    endforeach()
    list(JOIN preload ":" preload)
    set(CORVANTA_TEST_PRELOAD "LD_PRELOAD=${preload}")
endif()

# A test's meta-objects come from moc run on its sources directly. AUTOMOC would also run a scan step
# and compile one more source per test program, which in the checking builds' hundred-odd programs
# cost more than the tests' own moc runs.
function(corvanta_test_moc target)
    set_target_properties(${target} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
    set(generated "${CMAKE_CURRENT_BINARY_DIR}/${target}_moc")
    foreach(source IN LISTS ARGN)
        get_filename_component(path "${source}" ABSOLUTE)
        file(READ "${path}" text)
        if(NOT text MATCHES "Q_OBJECT|Q_GADGET|Q_NAMESPACE")
            continue()
        endif()
        get_filename_component(stem "${path}" NAME_WE)
        if(path MATCHES "\\.cpp$")
            # The source includes its own "<stem>.moc".
            qt_generate_moc("${path}" "${generated}/${stem}.moc" TARGET ${target})
            target_sources(${target} PRIVATE "${generated}/${stem}.moc")
            set_source_files_properties("${generated}/${stem}.moc" PROPERTIES HEADER_FILE_ONLY ON)
        else()
            qt_generate_moc("${path}" "${generated}/moc_${stem}.cpp" TARGET ${target})
            target_sources(${target} PRIVATE "${generated}/moc_${stem}.cpp")
        endif()
    endforeach()
    target_include_directories(${target} PRIVATE "${generated}")
endfunction()

function(corvanta_add_test name)
    cmake_parse_arguments(ARG "WINDOW;SANITIZE" "TIMEOUT" "SOURCES;LIBRARIES;LABELS" ${ARGN})
    corvanta_test_libraries(libraries ${ARG_LIBRARIES})
    # The ThreadSanitizer configuration builds and runs only the tests that ask for it; the others
    # stay defined (their folders may set more properties on them) but out of the build.
    if(CORVANTA_SANITIZER STREQUAL "thread" AND NOT ARG_SANITIZE)
        add_executable(${name} EXCLUDE_FROM_ALL ${ARG_SOURCES})
        target_link_libraries(${name} PRIVATE CorvantaQtTest ${libraries})
        corvanta_test_moc(${name} ${ARG_SOURCES})
        return()
    endif()
    add_executable(${name} ${ARG_SOURCES})
    corvanta_test_moc(${name} ${ARG_SOURCES})
    corvanta_use_test_compile_options(${name})
    target_link_libraries(${name} PRIVATE CorvantaQtTest ${libraries})
    # Every test can drive the demo service through its control surface.
    target_link_libraries(${name} PRIVATE CorvantaTestSupport CorvantaCoreTesting)
    if(CorvantaGui IN_LIST ARG_LIBRARIES)
        target_precompile_headers(${name} REUSE_FROM corvanta_test_pch)
    elseif(CorvantaCore IN_LIST ARG_LIBRARIES OR CorvantaCli IN_LIST ARG_LIBRARIES)
        target_precompile_headers(${name} REUSE_FROM corvanta_core_test_pch)
    endif()
    target_compile_definitions(${name} PRIVATE
        CORVANTA_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data"
        CORVANTA_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    if(ARG_WINDOW)
        # A window test runs on an X server of its own, so window tests run side by side.
        add_test(NAME ${name} COMMAND "${CMAKE_SOURCE_DIR}/tests/support/with-display.sh" $<TARGET_FILE:${name}>)
    else()
        add_test(NAME ${name} COMMAND ${name})
    endif()

    set(home "${CMAKE_BINARY_DIR}/test-home/${name}")
    set(env
        "HOME=${home}"
        "XDG_CONFIG_HOME=${home}/config"
        "XDG_DATA_HOME=${home}/data"
        "XDG_CACHE_HOME=${home}/cache"
        "XDG_RUNTIME_DIR=${home}/runtime"
        "CORVANTA_DEMO_DATA=${CMAKE_SOURCE_DIR}/core/demo/demo.json"
        "QT_QUICK_CONTROLS_STYLE=Basic"
        # Sound reaches only a server the test starts itself in its own runtime folder; none is
        # spawned for a test that asks Qt Multimedia for devices.
        "PULSE_SERVER=unix:${home}/runtime/pulse/native"
        "PULSE_CLIENTCONFIG=${CMAKE_SOURCE_DIR}/tests/pulse-client.conf"
        ${CORVANTA_TEST_PRELOAD})
    if(ARG_WINDOW)
        list(APPEND env "QT_QPA_PLATFORM=xcb")
    else()
        list(APPEND env "QT_QPA_PLATFORM=offscreen")
    endif()
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 120)
    endif()
    if(CORVANTA_SANITIZER)
        # Sanitized code runs two to five times slower; the limit is against hangs, not a speed goal.
        math(EXPR ARG_TIMEOUT "${ARG_TIMEOUT} * 3")
    endif()
    if(ARG_WINDOW)
        # Each draws through the software rasteriser: the runner says how many may run at once (a
        # "displays" resource, see scripts/test.sh); without one they all may.
        set_tests_properties(${name} PROPERTIES RESOURCE_GROUPS displays:1)
    endif()
    set(labels ${ARG_LABELS})
    if(NOT labels)
        set(labels unit)
    endif()
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "${env}"
        LABELS "${labels}"
        TIMEOUT ${ARG_TIMEOUT}
        FIXTURES_REQUIRED corvanta_test_home)
    add_dependencies(corvanta_tests ${name})
    # Folders are created fresh before the run; XDG_RUNTIME_DIR must be private (0700).
    file(MAKE_DIRECTORY "${home}")
endfunction()

# corvanta_test_leak_suppressions(<test> <file>): in the AddressSanitizer configuration, the test's
# LeakSanitizer list is the general one (tests/lsan.supp) and the given file's entries, which hold only
# for what this test exercises.
function(corvanta_test_leak_suppressions name extra)
    if(NOT CORVANTA_SANITIZER STREQUAL "address" OR NOT TEST ${name})
        return()
    endif()
    file(READ "${CMAKE_SOURCE_DIR}/tests/lsan.supp" general)
    file(READ "${extra}" specific)
    set(combined "${CMAKE_BINARY_DIR}/lsan/${name}.supp")
    file(WRITE "${combined}" "${general}${specific}")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/lsan.supp" "${extra}")
    set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT "LSAN_OPTIONS=suppressions=${combined}:print_suppressions=0")
endfunction()
