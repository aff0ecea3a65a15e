# add_qt_test(<name> [SOURCES <files>...] [LIBS <targets>...] [TIMEOUT <seconds>] [PARTS <n>] [BUSY]
#             [COST <seconds>])
# Builds one QtTest program (default source: <name>.cpp) and registers it with CTest. Every test runs
# on the offscreen platform with its own XDG folders inside the build tree, so no test touches the
# user's settings and tests can run in parallel. PARTS splits a program whose rows each pass alone into
# n CTest entries, <name>_1of<n> .. <name>_<n>of<n>, each running every n-th row (run_test_part.sh)
# with its own folders and the whole TIMEOUT: a long program then runs on several cores and each part
# stays well within its limit. BUSY marks a program that keeps a core busy the whole time it runs
# (a property test, the sanitizers' work), so that ctest counts it as a core's share of its jobs.
# COST is about what the program (each of its parts) takes on a quiet machine, in seconds: ctest
# starts the dearest first, so that a long program does not start near the end of a fresh build's
# run and hold the whole run up. (A program without one gets its cost from ctest's record of the
# earlier runs in the same build folder.)
# QtTest's own limit per test function is the program's limit: one rule for how long a test may take.
# An entry that the cost table (test_costs.txt) names gets the time it took there as its cost instead.
set(PROJECT_TEST_PART_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/run_test_part.sh)
set(PROJECT_LSAN_SUPPRESSIONS ${CMAKE_CURRENT_LIST_DIR}/lsan.supp)
set(PROJECT_TEST_PCH_HEADER ${CMAKE_CURRENT_LIST_DIR}/test_pch.h)
set(PROJECT_TEST_PCH_MAIN ${CMAKE_CURRENT_LIST_DIR}/test_pch_main.cpp)

# The cost table: what each entry took in a full sanitized `.ci/run` (ctest's own record of it, a build
# folder's Testing/Temporary/CTestCostData.txt up to its "---" line: name, runs, seconds). A fresh
# build folder has no record of its own, so without the table it would start the entries without a
# COST in the order they are listed; with it, the longest start first. (Once the folder has a record
# of its own, ctest goes by that.) An entry split into parts since has none there: its parts take the
# COST given with it, on the table's scale.
set(PROJECT_TEST_COSTS ${CMAKE_CURRENT_LIST_DIR}/test_costs.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_TEST_COSTS})
file(STRINGS ${PROJECT_TEST_COSTS} _cost_lines REGEX "^[A-Za-z0-9_]+ [0-9]+ [0-9.]+$")
foreach(_line ${_cost_lines})
    string(REPLACE " " ";" _fields "${_line}")
    list(GET _fields 0 _test)
    list(GET _fields 2 _seconds)
    set(PROJECT_TEST_COST_${_test} ${_seconds})
endforeach()
# The entries that add_test makes itself (a program run a second time in another language, the
# scripts' checks) take theirs once their folder's lists are read: without one they would start last.
function(_qt_test_folder_costs)
    get_property(_tests DIRECTORY PROPERTY TESTS)
    foreach(_test ${_tests})
        get_test_property(${_test} COST _cost)
        if(NOT _cost AND DEFINED PROJECT_TEST_COST_${_test})
            set_tests_properties(${_test} PROPERTIES COST ${PROJECT_TEST_COST_${_test}})
        endif()
    endforeach()
endfunction()
cmake_language(DEFER CALL _qt_test_folder_costs)

# The ThreadSanitizer build preloads into every test the annotations of our calls of Qt's locks and
# futures (tsan/QtSyncAnnotations.cpp) and leaves Qt's own unseen hand-overs to tsan/tsan.supp.
set(_sanitizer_environment
    "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1;LSAN_OPTIONS=suppressions=${PROJECT_LSAN_SUPPRESSIONS}:print_suppressions=0;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
if(ENABLE_SANITIZERS STREQUAL "thread")
    add_library(tsan_qt_sync SHARED ${CMAKE_CURRENT_LIST_DIR}/tsan/QtSyncAnnotations.cpp)
    target_include_directories(tsan_qt_sync PRIVATE $<TARGET_PROPERTY:Qt5::Core,INTERFACE_INCLUDE_DIRECTORIES>)
    target_compile_definitions(tsan_qt_sync PRIVATE $<TARGET_PROPERTY:Qt5::Core,INTERFACE_COMPILE_DEFINITIONS>
        QT_NO_VERSION_TAGGING)
    target_compile_options(tsan_qt_sync PRIVATE -fno-sanitize=thread)
    target_link_options(tsan_qt_sync PRIVATE -fno-sanitize=thread)
    target_link_libraries(tsan_qt_sync PRIVATE project_warnings ${CMAKE_DL_LIBS})
    set_target_properties(tsan_qt_sync PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
    string(APPEND _sanitizer_environment
        ";LD_PRELOAD=$<TARGET_FILE:tsan_qt_sync>;TSAN_OPTIONS=suppressions=${CMAKE_CURRENT_LIST_DIR}/tsan/tsan.supp:halt_on_error=0:second_deadlock_stack=1:history_size=4")
endif()

# Every test program sees the same Qt modules, so that all tests of a folder compile with the same
# definitions and can share one precompiled header.
add_library(qt_test_base INTERFACE)
target_link_libraries(qt_test_base INTERFACE
    Qt5::Test Qt5::Widgets Qt5::Gui Qt5::Network Qt5::Concurrent Qt5::PrintSupport Qt5::SerialPort
    glog::glog Boost::headers)
# The code under test keeps both sanitizers; the test programs' own code is checked by AddressSanitizer
# alone, which halves the time their many QCOMPARE expansions take to compile. Without the
# undefined-behaviour checks the optimiser sees null paths behind every QVERIFY(pointer), so the
# null-dereference warning is left to the code under test. (Linked after project_warnings, so that
# these options come last.)
if(ENABLE_SANITIZERS)
    target_compile_options(qt_test_base INTERFACE -fno-sanitize=undefined -Wno-null-dereference)
endif()
# In the debug build the test programs' own code is not optimised: it is mostly template expansions
# run once, which the optimiser takes a fifth of their compile time for. The code under test keeps the
# build's optimisation level.
target_compile_options(qt_test_base INTERFACE $<$<CONFIG:Debug>:-O0>)

# A test's limit is what it takes on a quiet 2-core machine with room to spare, times this scale: a
# machine busy with other builds and tests runs the heavier programs four to five times as long, and
# a limit only has to catch a program that hangs.
set(PROJECT_TEST_TIMEOUT_SCALE 2 CACHE STRING "Factor applied to every test's time limit")

# One precompiled header per test folder of many tests, made by a tiny program with the folder's
# definitions and reused by every test of the folder that adds no definitions or options of its own.
# (A header is some 250 MB on disk and takes a few tests to pay for itself.)

# The jobs `make test` gives ctest for each core (the Makefile passes its own figure, TEST_JOBS over
# JOBS): a BUSY program takes this many of them. Without it, the Makefile's rule on this machine's
# cores: four jobs for each core, at most eight jobs unless there are more cores (so one job for
# each core from eight cores on, where a BUSY program is one job like any other).
if(NOT PROJECT_TEST_JOBS_PER_CORE)
    cmake_host_system_information(RESULT _cores QUERY NUMBER_OF_LOGICAL_CORES)
    math(EXPR _jobs "${_cores} * 4")
    set(_most 8)
    if(_cores GREATER 8)
        set(_most ${_cores})
    endif()
    if(_jobs GREATER _most)
        set(_jobs ${_most})
    endif()
    math(EXPR PROJECT_TEST_JOBS_PER_CORE "${_jobs} / ${_cores}")
endif()
# ctest starts a test only when all the jobs it takes are free at once, and while fewer are it starts
# the next one-job test in its order instead: a test of several jobs behind one-job tests in that
# order waits until nearly all of them have started, and starts near the end. So every test of
# several jobs goes before every one-job test (its cost plus this), the dearest of them first.
set(PROJECT_TEST_COST_SEVERAL_JOBS 100000)
set(PROJECT_TEST_PCH_MIN_TESTS 6)

macro(_qt_test_definitions target)
    target_compile_definitions(${target} PRIVATE
        TEST_PYTHON3="/usr/bin/python3"
        TEST_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}"
        TEST_BINARY_DIR="${CMAKE_CURRENT_BINARY_DIR}")
endmacro()

# Runs once the folder's lists are read, so that it sees every test and what each one added.
function(_qt_test_folder_pch)
    get_property(_tests DIRECTORY PROPERTY PROJECT_QT_TESTS)
    list(LENGTH _tests _count)
    if(NOT PROJECT_PCH OR _count LESS PROJECT_TEST_PCH_MIN_TESTS)
        return()
    endif()
    string(MD5 _hash "${CMAKE_CURRENT_SOURCE_DIR}")
    string(SUBSTRING "${_hash}" 0 8 _hash)
    set(_pch test_pch_${_hash})
    add_executable(${_pch} ${PROJECT_TEST_PCH_MAIN})
    target_link_libraries(${_pch} PRIVATE project_warnings qt_test_base)
    _qt_test_definitions(${_pch})
    target_precompile_headers(${_pch} PRIVATE ${PROJECT_TEST_PCH_HEADER})
    set_target_properties(${_pch} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF
        RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/test-pch)
    # The sources each test compiles, to tell which are its alone.
    set(_all_sources)
    foreach(_test ${_tests})
        get_target_property(_sources ${_test} SOURCES)
        list(APPEND _all_sources ${_sources})
    endforeach()
    foreach(_test ${_tests})
        # (A target without options reads <variable>-NOTFOUND, named after the variable: no options
        # on either side must compare equal.)
        get_target_property(_options ${_test} COMPILE_OPTIONS)
        get_target_property(_shared_options ${_pch} COMPILE_OPTIONS)
        if(NOT _options)
            set(_options "")
        endif()
        if(NOT _shared_options)
            set(_shared_options "")
        endif()
        get_target_property(_mine ${_test} COMPILE_DEFINITIONS)
        get_target_property(_shared ${_pch} COMPILE_DEFINITIONS)
        set(_same FALSE)
        if("${_options}" STREQUAL "${_shared_options}")
            # A test's own definitions that only name a file or folder (NAME="...") change nothing
            # the header holds: they go on the test's own sources, and the test shares the header.
            set(_extra ${_mine})
            list(REMOVE_ITEM _extra ${_shared})
            set(_kept ${_mine})
            list(REMOVE_ITEM _kept ${_extra})
            set(_same TRUE)
            if(NOT "${_kept}" STREQUAL "${_shared}")
                set(_same FALSE)
            endif()
            foreach(_definition ${_extra})
                if(NOT _definition MATCHES "^[A-Za-z_][A-Za-z0-9_]*=\".*\"$")
                    set(_same FALSE)
                endif()
            endforeach()
            get_target_property(_sources ${_test} SOURCES)
            list(FILTER _sources INCLUDE REGEX "\\.cpp$")
            foreach(_source ${_sources})
                set(_users 0)
                foreach(_used ${_all_sources})
                    if(_used STREQUAL _source)
                        math(EXPR _users "${_users} + 1")
                    endif()
                endforeach()
                if(_users GREATER 1)
                    set(_same FALSE)
                endif()
            endforeach()
            if(_same AND _extra)
                set_target_properties(${_test} PROPERTIES COMPILE_DEFINITIONS "${_shared}")
                set_property(SOURCE ${_sources} APPEND PROPERTY COMPILE_DEFINITIONS ${_extra})
            endif()
        endif()
        if(_same)
            target_precompile_headers(${_test} REUSE_FROM ${_pch})
        endif()
    endforeach()
endfunction()

# add_test_kit(<name> HEADERS <files>... [LIBS <targets>...]): a static library that holds the moc
# output of test helpers' headers (classes with Q_OBJECT), compiled once for every test that uses them.
# A test that names one of these headers in its SOURCES links the kit instead of running moc on it.
function(add_test_kit name)
    cmake_parse_arguments(K "" "" "HEADERS;LIBS" ${ARGN})
    add_library(${name} STATIC ${K_HEADERS})
    set_target_properties(${name} PROPERTIES LINKER_LANGUAGE CXX)
    target_link_libraries(${name} PUBLIC ${K_LIBS} PRIVATE project_warnings qt_test_base)
    _qt_test_definitions(${name})
    target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    foreach(_header ${K_HEADERS})
        get_filename_component(_header ${_header} ABSOLUTE)
        set_property(GLOBAL PROPERTY "PROJECT_TEST_KIT:${_header}" ${name})
    endforeach()
endfunction()

function(add_qt_test name)
    cmake_parse_arguments(T "BUSY" "TIMEOUT;PARTS;COST" "SOURCES;LIBS" ${ARGN})
    if(NOT T_SOURCES)
        set(T_SOURCES ${name}.cpp)
    endif()
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 150)
    endif()
    math(EXPR T_TIMEOUT "${T_TIMEOUT} * ${PROJECT_TEST_TIMEOUT_SCALE}")
    set(_sources)
    set(_kits)
    foreach(_source ${T_SOURCES})
        get_filename_component(_path ${_source} ABSOLUTE)
        get_property(_kit GLOBAL PROPERTY "PROJECT_TEST_KIT:${_path}")
        if(_kit)
            list(APPEND _kits ${_kit})
        else()
            list(APPEND _sources ${_source})
        endif()
    endforeach()
    add_executable(${name} ${_sources})
    target_link_libraries(${name} PRIVATE ${T_LIBS} ${_kits} project_warnings qt_test_base)
    _qt_test_definitions(${name})
    # Its test class's moc output from one moc command (the kits' classes come compiled with the kits).
    use_plain_moc(${name})
    get_property(_deferred DIRECTORY PROPERTY PROJECT_QT_TESTS SET)
    if(NOT _deferred)
        cmake_language(DEFER CALL _qt_test_folder_pch)
        cmake_language(DEFER CALL _qt_test_folder_costs)
    endif()
    set_property(DIRECTORY APPEND PROPERTY PROJECT_QT_TESTS ${name})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    if(TARGET tsan_qt_sync)
        add_dependencies(${name} tsan_qt_sync)
    endif()
    set(_processors 1)
    if(T_BUSY)
        set(_processors ${PROJECT_TEST_JOBS_PER_CORE})
    endif()
    if(NOT T_COST)
        set(T_COST 0)
    endif()
    if(NOT T_PARTS OR T_PARTS LESS 2)
        _qt_test_register(${name} ${T_TIMEOUT} ${_processors} ${T_COST} COMMAND ${name})
    else()
        foreach(_part RANGE 1 ${T_PARTS})
            _qt_test_register(${name}_${_part}of${T_PARTS} ${T_TIMEOUT} ${_processors} ${T_COST}
                COMMAND sh ${PROJECT_TEST_PART_SCRIPT} $<TARGET_FILE:${name}> ${_part} ${T_PARTS})
        endforeach()
    endif()
endfunction()

# One CTest entry of a test program, with a home and XDG folders of its own.
function(_qt_test_register test timeout processors cost)
    cmake_parse_arguments(R "" "" "COMMAND" ${ARGN})
    add_test(NAME ${test} COMMAND ${R_COMMAND})
    set(home ${CMAKE_BINARY_DIR}/test-home/${test})
    math(EXPR function_timeout "${timeout} * 1000")
    if(DEFINED PROJECT_TEST_COST_${test})
        set(cost ${PROJECT_TEST_COST_${test}})
    endif()
    if(processors GREATER 1)
        string(REGEX MATCH "^[0-9]+" _whole "${cost}")
        string(REGEX MATCH "[.].*$" _fraction "${cost}")
        math(EXPR _whole "${PROJECT_TEST_COST_SEVERAL_JOBS} + 0${_whole}")
        set(cost "${_whole}${_fraction}")
    endif()
    set_tests_properties(${test} PROPERTIES
        TIMEOUT ${timeout}
        PROCESSORS ${processors}
        COST ${cost}
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QTEST_FUNCTION_TIMEOUT=${function_timeout};HOME=${home};XDG_CONFIG_HOME=${home}/config;XDG_DATA_HOME=${home}/data;XDG_CACHE_HOME=${home}/cache;XDG_RUNTIME_DIR=${home}/runtime;${_sanitizer_environment}")
    # QStandardPaths insists on a private runtime folder.
    file(MAKE_DIRECTORY ${home}/runtime)
    file(CHMOD ${home}/runtime DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
endfunction()
