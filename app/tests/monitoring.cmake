# Monitoring: the ADC temperature table, the receiving-card monitor view and the monitoring page,
# the last two on the simulated wall of the platform tests.
add_qt_test(tst_monitortemperaturetable LIBS app_core)
target_compile_definitions(tst_monitortemperaturetable PRIVATE
    SHIPPED_PARAMETER_DIR="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/Parameter")
# In parts where a program alone would take over a third of its limit on a loaded machine.
set(_parts_tst_monitorpage PARTS 2 COST 7)
foreach(_test tst_monitorview tst_monitorpage)
    add_qt_test(${_test} SOURCES ${_test}.cpp MonitorTestKit.h CatalogueKit.h ${PROJECT_SOURCE_DIR}/platform/tests/TestWall.h
        LIBS app_core ${_parts_${_test}})
    target_include_directories(${_test} PRIVATE ${PROJECT_SOURCE_DIR}/platform/tests ${PROJECT_SOURCE_DIR}/quillet/tests)
    target_compile_definitions(${_test} PRIVATE CATALOGUE_SOURCE_DIR="${PROJECT_SOURCE_DIR}/resources/translations")
endforeach()
