# Helpers that let each area of a library keep its own build list, so areas grow independently.

# add_parts(<dir>...): add_subdirectory for each listed folder that has a CMakeLists.txt.
macro(add_parts)
    foreach(_part ${ARGN})
        if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${_part}/CMakeLists.txt)
            add_subdirectory(${_part})
        endif()
    endforeach()
endmacro()

# include_area_lists(): include every *.cmake beside the calling CMakeLists.txt (one per area).
macro(include_area_lists)
    file(GLOB _area_lists CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cmake)
    list(SORT _area_lists)
    foreach(_list ${_area_lists})
        include(${_list})
    endforeach()
endmacro()

# use_unity_batches(<target> <size>): unity build of the target: the sources of each folder are
# compiled a few at a time as one unit, so that the Qt and standard templates and inline functions
# they all expand are compiled once for the batch instead of once for each source. Batches never
# span folders: a folder's sources share headers, and a developer's edit recompiles only its own
# folder's batch. The sources of one folder share their file-local names (anonymous namespaces,
# statics, `using namespace`) with the rest of their batch: such a name must be unique within the
# folder (shared helpers go in a header, such as app/shell/NamedWidget.h). Each folder's sources go in
# batches of at most <size>, of even size; a size below 2 leaves the target as it is.
function(use_unity_batches target size)
    if(size LESS 2)
        return()
    endif()
    get_target_property(_sources ${target} SOURCES)
    get_target_property(_source_dir ${target} SOURCE_DIR)
    set(_unity_folders)
    foreach(_source ${_sources})
        get_filename_component(_source ${_source} ABSOLUTE BASE_DIR ${_source_dir})
        if(NOT _source MATCHES "\\.cpp$")
            continue()
        endif()
        get_filename_component(_folder ${_source} DIRECTORY)
        file(RELATIVE_PATH _folder ${_source_dir} ${_folder})
        # (The target's own folder, an empty path, is named after the target.)
        if(_folder STREQUAL "")
            set(_folder ${target})
        endif()
        string(MAKE_C_IDENTIFIER "${_folder}" _folder)
        list(APPEND _unity_folders ${_folder})
        list(APPEND _unity_in_${_folder} ${_source})
    endforeach()
    list(REMOVE_DUPLICATES _unity_folders)
    foreach(_folder ${_unity_folders})
        list(LENGTH _unity_in_${_folder} _count)
        if(_count LESS 2)
            continue()
        endif()
        math(EXPR _batches "(${_count} + ${size} - 1) / ${size}")
        math(EXPR _size "(${_count} + ${_batches} - 1) / ${_batches}")
        set(_index 0)
        foreach(_source ${_unity_in_${_folder}})
            math(EXPR _batch "${_index} / ${_size}")
            math(EXPR _index "${_index} + 1")
            set_source_files_properties(${_source} TARGET_DIRECTORY ${target} PROPERTIES
                UNITY_GROUP ${_folder}_${_batch})
        endforeach()
    endforeach()
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
endfunction()
