# The libFuzzer build (BUILD_FUZZING=ON, clang only): one build folder for every fuzz target. Every
# library compiled here carries the fuzzer's coverage instrumentation and AddressSanitizer with
# UndefinedBehaviorSanitizer, so the targets link the project's own libraries as the programs do; only
# what the targets need is built (`cmake --build build-fuzz --target fuzz_targets`).
#
# add_fuzz_target(<name> SOURCES <file>... [LIBRARIES <target>...] [DICTIONARY <file>] [SEEDS <script>]
#                 [QT_JSON])
#   <name> is a libFuzzer program in bin/. SEEDS names a script that writes the target's seed corpus
#   into the folder it is given (run by scripts/fuzz.py as `script FOLDER NAME`); DICTIONARY a libFuzzer
#   dictionary. QT_JSON: the target parses JSON with Qt, whose parser leaks on repeated keys; its runs
#   add cmake/lsan-qtjson.supp to the leak suppressions. All is recorded in fuzz-targets.txt in the
#   build folder, one target a line, for that script. The targets share cmake/fuzz/FuzzSupport.h.

if(NOT CMAKE_CXX_COMPILER_ID STREQUAL Clang)
    message(FATAL_ERROR "BUILD_FUZZING needs clang (CC=clang CXX=clang++): only clang ships libFuzzer")
endif()

add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
    -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined)

add_custom_target(fuzz_targets)
set(FUZZ_TARGET_LIST ${PROJECT_BINARY_DIR}/fuzz-targets.txt)
file(WRITE ${FUZZ_TARGET_LIST} "")

function(add_fuzz_target name)
    cmake_parse_arguments(FUZZ "QT_JSON" "DICTIONARY;SEEDS" "SOURCES;LIBRARIES" ${ARGN})
    add_executable(${name} ${FUZZ_SOURCES})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/fuzz)
    target_link_libraries(${name} PRIVATE ${FUZZ_LIBRARIES} project_warnings)
    add_dependencies(fuzz_targets ${name})
    foreach(_file DICTIONARY SEEDS)
        if(FUZZ_${_file})
            get_filename_component(FUZZ_${_file} ${FUZZ_${_file}} ABSOLUTE)
        else()
            set(FUZZ_${_file} -)
        endif()
    endforeach()
    if(FUZZ_QT_JSON)
        set(_suppressions qtjson)
    else()
        set(_suppressions -)
    endif()
    file(APPEND ${FUZZ_TARGET_LIST} "${name} ${FUZZ_SEEDS} ${FUZZ_DICTIONARY} ${_suppressions}\n")
endfunction()
