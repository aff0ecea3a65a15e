# Brightness strategy rows: the stored record they build and load, and their time-range checks.
add_qt_test(tst_strategyrows LIBS app_core)
# The brightness-strategy dialogs on the simulated wall.
add_qt_test(tst_strategydialogs SOURCES tst_strategydialogs.cpp MessageBoxAnswerer.h
    ${PROJECT_SOURCE_DIR}/platform/tests/TestWall.h LIBS app_core)
target_include_directories(tst_strategydialogs PRIVATE ${PROJECT_SOURCE_DIR}/platform/tests)
# The screen page and its brightness range window on the simulated wall.
add_qt_test(tst_screenpage SOURCES tst_screenpage.cpp ${PROJECT_SOURCE_DIR}/platform/tests/TestWall.h LIBS app_core
    TIMEOUT 240)
target_include_directories(tst_screenpage PRIVATE ${PROJECT_SOURCE_DIR}/platform/tests)
# The screen page's passive display: windows, register writes and the single-box wiring.
add_qt_test(tst_passivedisplay SOURCES tst_passivedisplay.cpp ConnectionTestKit.h ModalAnswererBase.h StatusMessages.h
    ${PROJECT_SOURCE_DIR}/platform/tests/TestWall.h LIBS app_core TIMEOUT 300)
target_include_directories(tst_passivedisplay PRIVATE ${PROJECT_SOURCE_DIR}/platform/tests)
# The user-mode page: stack pages, lent boxes and the round trip through the main window.
add_qt_test(tst_usermodepage SOURCES tst_usermodepage.cpp LegibilityKit.h PipTestKit.h ${PROJECT_SOURCE_DIR}/platform/tests/TestWall.h
    LIBS app_core simbus PARTS 2 COST 31)
target_include_directories(tst_usermodepage PRIVATE ${PROJECT_SOURCE_DIR}/platform/tests)
