# Gap pattern window, wire format and command server.
add_qt_test(tst_gapprotocol LIBS seamwick_pattern)
add_qt_test(tst_patternimages LIBS seamwick_pattern)
add_qt_test(tst_blinkdialog LIBS seamwick_pattern file_faults)
add_qt_test(tst_gapserver LIBS seamwick_server)
# The program's catalogues are the main program's, compiled beside it.
target_compile_definitions(tst_gapserver PRIVATE CATALOGUE_DIR="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/translations")
add_dependencies(tst_gapserver app_translations)
get_test_property(tst_gapserver ENVIRONMENT _gapserver_env)
set_tests_properties(tst_gapserver PROPERTIES ENVIRONMENT "${_gapserver_env};LANGUAGE=en_US")
