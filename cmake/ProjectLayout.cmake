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
