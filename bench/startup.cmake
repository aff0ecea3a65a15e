# Start-up of the main program against an empty QMainWindow. The parent program starts child
# programs beside it: the empty window links Qt Widgets only, the main program's steps link what
# the program links, and the empty window with the bus library gives the bus stack's loading.
add_bench(bench_startup SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_startup.cpp LIBS Qt5::Core)
add_executable(startup_empty ${CMAKE_CURRENT_LIST_DIR}/startup/startup_empty.cpp)
target_link_libraries(startup_empty PRIVATE Qt5::Widgets project_warnings)
add_executable(startup_shell ${CMAKE_CURRENT_LIST_DIR}/startup/startup_shell.cpp)
target_link_libraries(startup_shell PRIVATE app_core project_warnings)
add_executable(startup_empty_bus ${CMAKE_CURRENT_LIST_DIR}/startup/startup_empty_bus.cpp)
target_link_libraries(startup_empty_bus PRIVATE Qt5::Widgets ferrolink project_warnings)
set_target_properties(startup_empty startup_shell startup_empty_bus PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
add_dependencies(bench_startup startup_empty startup_shell startup_empty_bus)
