# Rendering coefficients into a picture: formulas, limits, layers and failures.
add_qt_test(tst_miravafacotry LIBS app_core)
# The simulated coefficient image window: settings, rendering through the renderer, picture mode,
# corner marks and their blinking.
add_qt_test(tst_simulatecoeffimage LIBS app_core)
