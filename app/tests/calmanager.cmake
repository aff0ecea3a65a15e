# The calibration manager: blocks and boards from connections read from the simulated wall, the
# seam maps, the concurrent batch send on the wall's call log, folder import and export by naming
# rules, default correction files, and the position windows.
foreach(_test tst_correctmanager tst_correctmanagersend tst_correctmanagerfiles tst_positionwnds)
    add_qt_test(${_test} SOURCES ${_test}.cpp BinPixelTestKit.h CorrectHelperTestKit.h ManagerTestKit.h
        ${PROJECT_SOURCE_DIR}/platform/tests/TestWall.h LIBS app_core file_faults)
    target_include_directories(${_test} PRIVATE ${PROJECT_SOURCE_DIR}/platform/tests)
endforeach()
# What the calibration and gap pages share: gamma setting, start position, the test pattern's cabinets.
add_qt_test(tst_correctionpages SOURCES tst_correctionpages.cpp ManagerTestKit.h
    ${PROJECT_SOURCE_DIR}/platform/tests/TestWall.h LIBS app_core)
target_include_directories(tst_correctionpages PRIVATE ${PROJECT_SOURCE_DIR}/platform/tests)
