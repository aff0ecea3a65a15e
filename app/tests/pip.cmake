# Picture-in-picture modes of bus cards: the controller against the simulated bus device of the card
# in use, the window item and mode button, and the mode dialog (bodies read by python3-msgpack).
# In parts where a program alone would take over a third of its limit on a loaded machine.
set(_parts_tst_pipmodedialog PARTS 2 COST 21)
foreach(_test tst_pipcontroller tst_pipmodedialog)
    add_qt_test(${_test} SOURCES ${_test}.cpp PipTestKit.h HdmiDialogTestKit.h StatusMessages.h ${PROJECT_SOURCE_DIR}/platform/tests/TestWall.h
        LIBS app_core simbus TIMEOUT 240 ${_parts_${_test}})
    target_include_directories(${_test} PRIVATE ${PROJECT_SOURCE_DIR}/platform/tests)
endforeach()
