# The calibration page: its form and set-up, keys, entry on the simulated wall, requests of the
# instructions and troubleshooting windows, the module list and its catalogue entries.
add_qt_test(tst_calibrationpage SOURCES tst_calibrationpage.cpp ConnectionTestKit.h ManagerTestKit.h
    ${PROJECT_SOURCE_DIR}/platform/tests/TestWall.h LIBS app_core TIMEOUT 240 PARTS 2 COST 33)
target_include_directories(tst_calibrationpage PRIVATE ${PROJECT_SOURCE_DIR}/platform/tests
    ${PROJECT_SOURCE_DIR}/quillet/tests)
target_compile_definitions(tst_calibrationpage PRIVATE APP_SOURCE_DIR="${PROJECT_SOURCE_DIR}/app"
    CATALOGUE_SOURCE_DIR="${PROJECT_SOURCE_DIR}/resources/translations")

# The canvas with a wall's wiring: grid, display types, labels, test pattern, simulation, registers.
add_qt_test(tst_calibrationcanvas SOURCES tst_calibrationcanvas.cpp CalibrationCanvasKit.h BinPixelTestKit.h
    ManagerTestKit.h ${PROJECT_SOURCE_DIR}/platform/tests/TestWall.h LIBS app_core TIMEOUT 240)
target_include_directories(tst_calibrationcanvas PRIVATE ${PROJECT_SOURCE_DIR}/platform/tests)

# Coefficient steps and typed values, and the lamp-panel records written to the receiving cards.
add_qt_test(tst_calibrationadjust SOURCES tst_calibrationadjust.cpp CalibrationCanvasKit.h ManagerTestKit.h
    ${PROJECT_SOURCE_DIR}/platform/tests/TestWall.h LIBS app_core TIMEOUT 240)
target_include_directories(tst_calibrationadjust PRIVATE ${PROJECT_SOURCE_DIR}/platform/tests)

# The data workflow: correction-type panel, import, send, cure, reload, erase and export.
add_qt_test(tst_calibrationdata SOURCES tst_calibrationdata.cpp CalibrationWorkflowKit.h CalibrationCanvasKit.h
    BinPixelTestKit.h GapTestKit.h ManagerTestKit.h ${PROJECT_SOURCE_DIR}/platform/tests/TestWall.h LIBS app_core TIMEOUT 900
    PARTS 2 COST 85)
target_include_directories(tst_calibrationdata PRIVATE ${PROJECT_SOURCE_DIR}/platform/tests)

# The switches, register tool and gray data, the leave prompts and the sender card coming and going.
add_qt_test(tst_calibrationswitches SOURCES tst_calibrationswitches.cpp CalibrationWorkflowKit.h
    CalibrationCanvasKit.h GapTestKit.h ManagerTestKit.h MessageBoxAnswerer.h ${PROJECT_SOURCE_DIR}/platform/tests/TestWall.h LIBS app_core TIMEOUT 300
    PARTS 6 COST 32)
target_include_directories(tst_calibrationswitches PRIVATE ${PROJECT_SOURCE_DIR}/platform/tests)
