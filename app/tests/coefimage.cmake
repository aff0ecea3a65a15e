# The simulated coefficient image window: settings, rendering through the renderer, picture mode,
# corner marks and their blinking.
add_qt_test(tst_simulatecoeffimage LIBS app_core)
target_include_directories(tst_simulatecoeffimage PRIVATE ${PROJECT_SOURCE_DIR}/mirava/tests)
