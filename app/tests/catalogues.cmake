# The program's own catalogues: their Linguist sources against the program's code, the compiled
# catalogues beside the program, its Language menu and a language switch. The test runs from the
# program's folder, so it reads the locales folder the program reads.
add_qt_test(tst_catalogues SOURCES tst_catalogues.cpp MainWindowTestKit.h ${PROJECT_SOURCE_DIR}/platform/tests/TestWall.h
    LIBS app_core TIMEOUT 240)
target_include_directories(tst_catalogues PRIVATE ${PROJECT_SOURCE_DIR}/platform/tests ${PROJECT_SOURCE_DIR}/quillet/tests)
target_compile_definitions(tst_catalogues PRIVATE APP_SOURCE_DIR="${PROJECT_SOURCE_DIR}/app"
    CATALOGUE_SOURCE_DIR="${PROJECT_SOURCE_DIR}/resources/translations")
set_target_properties(tst_catalogues PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
add_dependencies(tst_catalogues app_translations)
get_test_property(tst_catalogues ENVIRONMENT _catalogues_env)
set_tests_properties(tst_catalogues PROPERTIES ENVIRONMENT "${_catalogues_env};LANGUAGE=en_US")
