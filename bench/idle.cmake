# Idle processor use of the main program against an empty QMainWindow, over five minutes (or
# --seconds N): a plain program, not a Google Benchmark one, that runs the start-up benchmark's two
# children side by side with their windows open.
add_executable(bench_idle ${CMAKE_CURRENT_LIST_DIR}/bench_idle.cpp)
target_link_libraries(bench_idle PRIVATE Qt5::Core project_warnings)
set_target_properties(bench_idle PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
add_dependencies(bench_idle startup_empty startup_shell)
