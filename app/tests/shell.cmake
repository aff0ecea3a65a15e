# Shell: page base and navigator, frameless windows, message windows, core services.
add_qt_test(tst_navigator LIBS app_core)
add_qt_test(tst_framelesshittest LIBS app_core)
add_qt_test(tst_framelesswindows LIBS app_core)
add_qt_test(tst_messagewindows LIBS app_core)
add_qt_test(tst_icore SOURCES tst_icore.cpp MainWindowTestKit.h ${PROJECT_SOURCE_DIR}/platform/tests/TestWall.h LIBS app_core)
target_include_directories(tst_icore PRIVATE ${PROJECT_SOURCE_DIR}/platform/tests)

# Start-up and services: settings file, product table, common services, and the steps that need
# real processes (single instance, hung copy, restart, crash dumps, upgrade hand-over), run through
# a helper program.
add_qt_test(tst_appsettings LIBS app_core file_faults)
add_qt_test(tst_producttable LIBS app_core)
add_qt_test(tst_commonservices LIBS app_core)
target_include_directories(tst_commonservices PRIVATE ${PROJECT_SOURCE_DIR}/quillet/tests)
get_test_property(tst_commonservices ENVIRONMENT _services_env)
set_tests_properties(tst_commonservices PROPERTIES ENVIRONMENT "${_services_env};LANGUAGE=fr_FR:de")

add_executable(shell_helper shell_helper.cpp)
target_link_libraries(shell_helper PRIVATE app_core project_warnings)
set_target_properties(shell_helper PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
add_qt_test(tst_startup LIBS app_core TIMEOUT 240)
target_compile_definitions(tst_startup PRIVATE SHELL_HELPER="$<TARGET_FILE:shell_helper>"
    PROGRAM="$<TARGET_FILE:veltraqorin>")
add_dependencies(tst_startup shell_helper veltraqorin)
