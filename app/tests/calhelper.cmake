# The port-block helper: data and file operations against library-written correction files, its
# menus, device commands and sends on the simulated wall, and the send dialog.
foreach(_test tst_correctdatahelper tst_correcthelperactions tst_testscreenhelper)
    add_qt_test(${_test} SOURCES ${_test}.cpp BinPixelTestKit.h CorrectHelperTestKit.h
        ${PROJECT_SOURCE_DIR}/platform/tests/TestWall.h LIBS app_core file_faults)
    target_include_directories(${_test} PRIVATE ${PROJECT_SOURCE_DIR}/platform/tests)
endforeach()
# The helper against a reference model of a cabinet's calibration data, on random command sequences.
# In four parts: each runs a quarter of each of its two properties' cases (the program's kShares).
add_qt_test(tst_correctdatamodel SOURCES tst_correctdatamodel.cpp BinPixelTestKit.h CorrectHelperTestKit.h ManagerTestKit.h
    ${PROJECT_SOURCE_DIR}/platform/tests/TestWall.h LIBS app_core rapidcheck BUSY PARTS 4 COST 20)
target_include_directories(tst_correctdatamodel PRIVATE ${PROJECT_SOURCE_DIR}/platform/tests)
