# Shared build settings and the helpers every module folder uses.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

add_compile_options(-Wall -Wextra -Werror)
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
    else()
        target_link_libraries(${F_NAME} PRIVATE number_fuzz_driver)
    endif()
    if(NUMBER_BUILD_TESTS AND NOT NUMBER_LIBFUZZER)
        add_test(NAME fuzz.${F_NAME} COMMAND ${F_NAME} ${F_CORPUS} --runs=3000)
    endif()
endfunction()
