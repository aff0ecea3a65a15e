# The setup guide's card pages on the simulated wall.
# In parts where a program alone would take over a third of its limit on a loaded machine.
set(_parts_tst_guidesendercard PARTS 2 COST 12)
foreach(_test tst_guidereceivecard tst_guidesendercard)
    add_qt_test(${_test} SOURCES ${_test}.cpp GuideTestKit.h ModalAnswererBase.h MonitorTestKit.h ${PROJECT_SOURCE_DIR}/platform/tests/TestWall.h
        LIBS app_core TIMEOUT 180 ${_parts_${_test}})
    target_include_directories(${_test} PRIVATE ${PROJECT_SOURCE_DIR}/platform/tests)
endforeach()
