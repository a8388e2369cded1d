# Shared build settings and the helpers every module folder uses.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

add_compile_options(-Wall -Wextra -Werror)
if(NUMBER_PCH)
    # ccache takes a compile that uses a precompiled header as uncacheable unless told these
    # two differences do not matter (the header's own hash is still part of the key).
    foreach(lang C CXX)
        list(GET CMAKE_${lang}_COMPILER_LAUNCHER 0 launcher)
        if(launcher MATCHES "(^|/)ccache$")
            set(sloppiness pch_defines,time_macros)
            if(DEFINED ENV{CCACHE_SLOPPINESS})
                string(PREPEND sloppiness "$ENV{CCACHE_SLOPPINESS},")
            endif()
            list(PREPEND CMAKE_${lang}_COMPILER_LAUNCHER /usr/bin/env CCACHE_SLOPPINESS=${sloppiness})
        endif()
    endforeach()
    # SDL's flags define _REENTRANT, which the C library headers test, so one precompiled
    # header serves targets with and without SDL only if all define it (glibc ignores it
    # beside _GNU_SOURCE, which g++ and clang++ define).
    add_compile_definitions(_REENTRANT)
endif()
# lld links the many sanitizer test programs several times faster than the default linker.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld NUMBER_HAVE_LLD)
if(NUMBER_USE_LLD AND NUMBER_HAVE_LLD)
    add_link_options(-fuse-ld=lld)
endif()
# A library no object file calls is not loaded at every start.
add_link_options(LINKER:--as-needed)
# Optimised builds drop the functions nothing calls: about a sixth of the game's code, and
# pages of it that would otherwise be mapped in with the code around what runs.
add_compile_options($<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-ffunction-sections>
                    $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-fdata-sections>)
add_link_options($<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:LINKER:--gc-sections>)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    # gcc 12 at -O3 reports std::string concatenation as overlapping memcpy (gcc bug 105329).
    add_compile_options(-Wno-restrict)
endif()
if(NUMBER_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                        -fno-sanitize-recover=all)
    add_link_options(-fsanitize=address,undefined)
endif()
if(NUMBER_LIBFUZZER)
    # Coverage for libFuzzer everywhere; only the fuzz targets link its main().
    add_compile_options(-fsanitize=fuzzer-no-link)
    # clang 14 cannot emit UBSan's function-type check together with coverage in
    # coroutines ("Cannot represent a difference across sections").
    add_compile_options(-fno-sanitize=function)
endif()

# Adds every direct sub-folder that has its own CMakeLists.txt, in name order, so a
# new module folder needs no edit elsewhere.
function(number_add_subdirectories)
    file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
         ${CMAKE_CURRENT_SOURCE_DIR}/*)
    list(SORT children)
    foreach(child ${children})
        if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child}
           AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
            add_subdirectory(${child})
        endif()
    endforeach()
endfunction()

# number_add_test(NAME name SOURCES a.cpp b.cpp LIBS lib... [ONE_PROCESS])
# ONE_PROCESS runs the whole binary as one test, every case in the same process, so
# state one case leaves behind reaches the next (as two games in one process would).
function(number_add_test)
    cmake_parse_arguments(T "ONE_PROCESS" "NAME" "SOURCES;LIBS" ${ARGN})
    add_executable(${T_NAME} ${T_SOURCES})
    set_property(TARGET ${T_NAME} PROPERTY NUMBER_TEST ON)
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main
                          GTest::gmock)
    target_compile_definitions(${T_NAME} PRIVATE
        NUMBER_TESTDATA_DIR="${NUMBER_TESTDATA_DIR}"
        NUMBER_ASSETS_DIR="${NUMBER_ASSETS_DIR}"
        NUMBER_SHARED_TESTDATA_DIR="${CMAKE_SOURCE_DIR}/tests/data")
    if(T_ONE_PROCESS)
        add_test(NAME ${T_NAME} COMMAND ${T_NAME})
        set_tests_properties(${T_NAME} PROPERTIES
                             ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
        return()
    endif()
    # Two variables in one ENVIRONMENT value need the list separator escaped.
    gtest_discover_tests(${T_NAME} DISCOVERY_TIMEOUT 60
                         PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy\\;SDL_AUDIODRIVER=dummy")
endfunction()

# number_add_fuzz(NAME name SOURCES a.cpp LIBS lib... CORPUS dir)
# With libFuzzer (clang) this is a real fuzzer; otherwise a standalone driver that
# replays the corpus and a fixed number of mutations, so CI still exercises it.
function(number_add_fuzz)
    cmake_parse_arguments(F "" "NAME;CORPUS" "SOURCES;LIBS" ${ARGN})
    add_executable(${F_NAME} ${F_SOURCES})
    target_link_libraries(${F_NAME} PRIVATE ${F_LIBS})
    if(NUMBER_LIBFUZZER)
        target_compile_options(${F_NAME} PRIVATE -fsanitize=fuzzer)
        target_link_options(${F_NAME} PRIVATE -fsanitize=fuzzer)
        # The shared precompiled header is built without -fsanitize=fuzzer.
        set_property(TARGET ${F_NAME} PROPERTY DISABLE_PRECOMPILE_HEADERS ON)
    else()
        target_link_libraries(${F_NAME} PRIVATE number_fuzz_driver)
    endif()
    if(NUMBER_BUILD_TESTS AND NOT NUMBER_LIBFUZZER)
        add_test(NAME fuzz.${F_NAME} COMMAND ${F_NAME} ${F_CORPUS} --runs=3000)
    endif()
endfunction()

# Precompiled headers. Parsing the standard library and GoogleTest is a large part of what
# a translation unit costs, so each is parsed once per build: `number_pch` holds the standard
# library for the code, `number_test_pch` adds GoogleTest for the tests, and
# number_use_precompiled_headers points every target of the build at one of the two, so a
# new source or target gets them with no edit here. nlohmann json and gmock stay out: a
# translation unit that includes them pays more than a second of template work at its end
# even when it uses nothing of them, and most do not use them. NUMBER_PCH=OFF builds
# without them, so a header must still include what it uses.
set(NUMBER_PCH_HEADERS
    <algorithm> <array> <atomic> <chrono> <cmath> <cstddef> <cstdint> <cstdio> <cstdlib>
    <cstring> <deque> <exception> <filesystem> <fstream> <functional> <limits> <map> <memory>
    <mutex> <optional> <set> <sstream> <stdexcept> <string> <string_view> <thread>
    <type_traits> <unordered_map> <utility> <vector>)
set(NUMBER_TEST_PCH_HEADERS ${NUMBER_PCH_HEADERS} <gtest/gtest.h>)

function(number_add_pch_target name)
    set(source ${CMAKE_BINARY_DIR}/${name}.cpp)
    if(NOT EXISTS ${source})
        file(WRITE ${source} "")
    endif()
    add_library(${name} OBJECT ${source})
    target_precompile_headers(${name} PRIVATE ${ARGN})
endfunction()

# Call once, after every target is defined. A target that sets its own PRECOMPILE_HEADERS or
# DISABLE_PRECOMPILE_HEADERS keeps them; number_add_test marks the tests.
function(number_use_precompiled_headers)
    if(NOT NUMBER_PCH)
        return()
    endif()
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13
       AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
        # Through a precompiled header gcc 12 no longer silences its optimiser's false
        # -Warray-bounds and -Wstringop-overflow reports in the standard library's string code.
        message(STATUS "Precompiled headers: off (gcc 12, optimised build)")
        return()
    endif()
    number_add_pch_target(number_pch ${NUMBER_PCH_HEADERS})
    if(NUMBER_BUILD_TESTS)
        find_package(GTest REQUIRED)
        number_add_pch_target(number_test_pch ${NUMBER_TEST_PCH_HEADERS})
        target_link_libraries(number_test_pch PRIVATE GTest::gtest)
    endif()
    number_reuse_precompiled_headers(${CMAKE_SOURCE_DIR})
endfunction()

function(number_reuse_precompiled_headers dir)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target ${targets})
        get_target_property(type ${target} TYPE)
        if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$"
           OR target MATCHES "^number(_test)?_pch$")
            continue()
        endif()
        get_target_property(own ${target} PRECOMPILE_HEADERS)
        get_target_property(reuse ${target} PRECOMPILE_HEADERS_REUSE_FROM)
        get_target_property(disabled ${target} DISABLE_PRECOMPILE_HEADERS)
        if(own OR reuse OR disabled)
            continue()
        endif()
        get_target_property(is_test ${target} NUMBER_TEST)
        if(is_test)
            set_property(TARGET ${target} PROPERTY PRECOMPILE_HEADERS_REUSE_FROM number_test_pch)
        else()
            set_property(TARGET ${target} PROPERTY PRECOMPILE_HEADERS_REUSE_FROM number_pch)
        endif()
    endforeach()
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(subdir ${subdirs})
        number_reuse_precompiled_headers(${subdir})
    endforeach()
endfunction()
