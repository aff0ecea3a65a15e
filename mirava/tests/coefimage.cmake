# Rendering coefficients into a picture: formulas, limits, layers and failures.
add_qt_test(tst_miravafacotry LIBS mirava)
