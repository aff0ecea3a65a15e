# Start-up of the main program against an empty QMainWindow. The parent program starts child
# programs beside it: the empty window links Qt Widgets only, the main program's steps link what
# the program links, and the empty window with the program's other libraries, without and with
# the bus library, gives what loading the bus stack adds.
add_bench(bench_startup SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_startup.cpp LIBS Qt5::Core)
add_executable(startup_empty ${CMAKE_CURRENT_LIST_DIR}/startup/startup_empty.cpp)
target_link_libraries(startup_empty PRIVATE Qt5::Widgets project_warnings)
add_executable(startup_shell ${CMAKE_CURRENT_LIST_DIR}/startup/startup_shell.cpp)
target_link_libraries(startup_shell PRIVATE app_core project_warnings)
# The empty window loading the main program's other shared libraries, without and with the bus
# library: linked whether or not a symbol of theirs is used, as the program needs them all.
find_package(X11)
foreach(_child startup_empty_libs startup_empty_libs_bus)
    add_executable(${_child} ${CMAKE_CURRENT_LIST_DIR}/startup/startup_empty.cpp)
    target_link_options(${_child} PRIVATE LINKER:--no-as-needed)
    target_link_libraries(${_child} PRIVATE Qt5::Widgets Qt5::Network Qt5::PrintSupport Qt5::Concurrent
        OpenSSL::Crypto PkgConfig::FONTCONFIG project_warnings)
    if(X11_FOUND)
        target_link_libraries(${_child} PRIVATE ${X11_X11_LIB})
    endif()
endforeach()
target_link_libraries(startup_empty_libs_bus PRIVATE ferrolink)
target_compile_definitions(startup_empty_libs_bus PRIVATE STARTUP_WITH_BUS)
set_target_properties(startup_empty startup_shell startup_empty_libs startup_empty_libs_bus PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
add_dependencies(bench_startup startup_empty startup_shell startup_empty_libs startup_empty_libs_bus)
