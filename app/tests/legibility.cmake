# Every page and window under the program's style sheet and font: texts stand out from their
# background and show whole, in each language the program ships (LEGIBILITY_LANGUAGE, English when
# unset).
add_qt_test(tst_legibility SOURCES tst_legibility.cpp LegibilityKit.h MainWindowTestKit.h CatalogueKit.h
    ${PROJECT_SOURCE_DIR}/platform/tests/TestWall.h LIBS app_core TIMEOUT 300)
target_include_directories(tst_legibility PRIVATE ${PROJECT_SOURCE_DIR}/platform/tests ${PROJECT_SOURCE_DIR}/quillet/tests)
target_compile_definitions(tst_legibility PRIVATE CATALOGUE_SOURCE_DIR="${PROJECT_SOURCE_DIR}/resources/translations")
get_test_property(tst_legibility ENVIRONMENT _environment)
get_test_property(tst_legibility TIMEOUT _timeout)
foreach(_language zh_CN zh_TW)
    set(_name tst_legibility_${_language})
    string(REPLACE "/test-home/tst_legibility" "/test-home/${_name}" _own "${_environment}")
    file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/test-home/${_name}/runtime)
    file(CHMOD ${CMAKE_BINARY_DIR}/test-home/${_name}/runtime DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
    add_test(NAME ${_name} COMMAND tst_legibility)
    set_tests_properties(${_name} PROPERTIES TIMEOUT ${_timeout} ENVIRONMENT "${_own};LEGIBILITY_LANGUAGE=${_language}")
endforeach()
