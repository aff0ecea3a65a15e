# Compiler warnings, sanitizers and ccache, shared by every target through `project_warnings`.

add_library(project_warnings INTERFACE)
target_compile_options(project_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wcast-align -Wformat=2 -Wimplicit-fallthrough -Wmissing-declarations
    -Woverloaded-virtual
    # Clang reports a null dereference only where it can show the null. GCC, optimising, also reports
    # paths it makes up inside Qt's inline code (the private data behind QObject::parent(), a QPointer
    # used just after it was set), and overreads of QByteArray's shared empty data that a size check
    # already rules out, in sources all over the tree, most of the reports inside Qt's own headers.
    $<$<CXX_COMPILER_ID:Clang>:-Wnull-dereference>
    $<$<CXX_COMPILER_ID:GNU>:-Wduplicated-cond -Wlogical-op -Wno-stringop-overread>
    # Qt's logging macros take an empty variadic part, which clang's pedantic mode reports.
    $<$<CXX_COMPILER_ID:Clang>:-Wno-gnu-zero-variadic-macro-arguments>)
if(WARNINGS_AS_ERRORS)
    target_compile_options(project_warnings INTERFACE -Werror)
endif()

# ENABLE_SANITIZERS=thread: ThreadSanitizer instead (clang; `make test SANITIZE=thread`).
if(ENABLE_SANITIZERS STREQUAL "thread")
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
elseif(ENABLE_SANITIZERS)
    set(_san -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    add_compile_options(${_san})
    add_link_options(-fsanitize=address,undefined)
endif()

# ccache keyed on paths relative to the checkout, so a fresh clone in another folder hits the cache.
# Depend mode takes the headers from the compiler's own dependency file (every generator here asks for
# one) instead of running the preprocessor again on a miss, which cost 2 to 4 s for each source
# that pulls in the Qt umbrella headers. It hashes those headers once the compiler is done: a header
# changed while its user compiled (a checkout or merge during a build) would file the object of the
# old contents under the new ones, for every later build with this cache. ccache refuses to store a
# result whose header is newer than the compile's start, so the sloppiness leaves that check on
# (no include_file_mtime or include_file_ctime). The precompiled headers need only pch_defines and
# time_macros: they are built before their users start, so the check does not refuse them.
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
    set(_launcher ${CMAKE_COMMAND} -E env
        CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=true CCACHE_DEPEND=true
        CCACHE_SLOPPINESS=time_macros,pch_defines
        ${CCACHE_PROGRAM})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${_launcher})
    set(CMAKE_C_COMPILER_LAUNCHER ${_launcher})
endif()

# The fastest linker the machine has: the suite links some 180 programs against the sanitizers'
# runtime and the large static libraries, which the default linker takes several seconds each for.
include(CheckLinkerFlag)
foreach(_linker mold lld)
    check_linker_flag(CXX -fuse-ld=${_linker} PROJECT_LINKER_${_linker})
    if(PROJECT_LINKER_${_linker})
        add_link_options(-fuse-ld=${_linker})
        break()
    endif()
endforeach()

# Our shared libraries bind calls to their own functions at link time: the loader then resolves
# fewer symbols when a program starts. Nothing outside a library replaces its functions.
add_link_options($<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,SHARED_LIBRARY>:LINKER:-O1,-Bsymbolic-functions>)

# use_precompiled_headers(<target> <header>...): the Qt umbrella headers and standard headers a large
# library's sources share, compiled once for the target. Off with -DPROJECT_PCH=OFF (e.g. to check
# that every source includes what it uses).
option(PROJECT_PCH "Precompile the headers shared by the large targets" ON)
function(use_precompiled_headers target)
    if(PROJECT_PCH)
        target_precompile_headers(${target} PRIVATE ${ARGN}
            <algorithm> <functional> <map> <memory> <optional> <string> <vector>)
    endif()
endfunction()

# use_plain_moc(<target>): the target's moc output made by one moc command per file that needs it, in
# place of the automatic moc step, which costs a test program about three processor seconds: it asks
# the compiler for its predefined macros, scans every source and header it lists, runs moc, and
# compiles a unit of its own (most often empty). moc runs as the automatic step runs it: with the
# target's definitions and include folders, the compiler's own folders and its predefined macros
# (asked once for the build), so that it learns the same classes from the headers (a Q_OBJECT class
# named by pointer in a signal has its argument type registered only when moc has seen the class).
# A source that includes "<name>.moc" gets it in <target>_moc/; a listed header with a Q_OBJECT class
# gets moc_<name>.cpp compiled beside the target's sources. For targets whose sources use no .ui form
# (forms are not looked for).
# moc reads only the project's own headers and Qt's: the compiler's own folders and the other
# libraries' (the standard library, glog, Boost, ...) declare no Qt class, and reading them took moc
# half of its time, some 140 processor seconds over the suite's programs, for the same output.
function(use_plain_moc target)
    set(_predefs ${CMAKE_BINARY_DIR}/moc_predefs.h)
    get_property(_made GLOBAL PROPERTY PROJECT_MOC_PREDEFS)
    if(NOT _made)
        execute_process(COMMAND ${CMAKE_CXX_COMPILER_PREDEFINES_COMMAND} OUTPUT_FILE ${_predefs}.new
            RESULT_VARIABLE _result)
        if(NOT _result EQUAL 0)
            message(FATAL_ERROR "The compiler's predefined macros for moc: ${_result}")
        endif()
        file(COPY_FILE ${_predefs}.new ${_predefs} ONLY_IF_DIFFERENT)
        file(REMOVE ${_predefs}.new)
        set_property(GLOBAL PROPERTY PROJECT_MOC_PREDEFS TRUE)
    endif()
    set_target_properties(${target} PROPERTIES AUTOMOC OFF AUTOUIC OFF)
    get_target_property(_sources ${target} SOURCES)
    get_target_property(_source_dir ${target} SOURCE_DIR)
    get_target_property(_binary_dir ${target} BINARY_DIR)
    set(_dir ${_binary_dir}/${target}_moc)
    set(_definitions "$<TARGET_PROPERTY:${target},COMPILE_DEFINITIONS>")
    # Not its own output folder: moc follows a source's #include "<name>.moc" into the output of its
    # last run, and its dependency file would then name the output as its own input.
    set(_includes "$<FILTER:$<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>,EXCLUDE,/${target}_moc$>")
    get_property(_read GLOBAL PROPERTY PROJECT_MOC_FOLDERS)
    if(NOT _read)
        get_target_property(_qt_folders Qt5::Core INTERFACE_INCLUDE_DIRECTORIES)
        set(_read)
        foreach(_folder ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR} ${_qt_folders})
            string(REGEX REPLACE "([][+.*?()^$|\\])" "\\\\\\1" _folder "${_folder}")
            list(APPEND _read "${_folder}")
        endforeach()
        list(JOIN _read "|" _read)
        set(_read "^(${_read})")
        set_property(GLOBAL PROPERTY PROJECT_MOC_FOLDERS "${_read}")
    endif()
    set(_includes "$<FILTER:${_includes},INCLUDE,${_read}>")
    set(_found FALSE)
    foreach(_source ${_sources})
        get_filename_component(_path ${_source} ABSOLUTE BASE_DIR ${_source_dir})
        if(NOT _path MATCHES "\\.(cpp|h)$" OR NOT EXISTS ${_path})
            continue()
        endif()
        file(STRINGS ${_path} _classes REGEX "^[ \t]*(Q_OBJECT|Q_GADGET|Q_NAMESPACE)")
        if(NOT _classes)
            continue()
        endif()
        get_filename_component(_name ${_path} NAME_WE)
        if(_path MATCHES "\\.cpp$")
            set(_output ${_dir}/${_name}.moc)
        else()
            set(_output ${_dir}/moc_${_name}.cpp)
        endif()
        add_custom_command(OUTPUT ${_output}
            COMMAND Qt5::moc "$<$<BOOL:${_definitions}>:-D$<JOIN:${_definitions},;-D>>"
                "$<$<BOOL:${_includes}>:-I$<JOIN:${_includes},;-I>>" --include ${_predefs}
                -o ${_output} ${_path} --output-dep-file --dep-file-path ${_output}.d
            DEPENDS ${_path} ${_predefs} Qt5::moc
            DEPFILE ${_output}.d
            COMMENT "Running moc on ${_name} for ${target}"
            COMMAND_EXPAND_LISTS VERBATIM)
        target_sources(${target} PRIVATE ${_output})
        if(_path MATCHES "\\.h$")
            set_source_files_properties(${_output} TARGET_DIRECTORY ${target}
                PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
        endif()
        set(_found TRUE)
    endforeach()
    if(_found)
        target_include_directories(${target} PRIVATE ${_dir})
    endif()
endfunction()
