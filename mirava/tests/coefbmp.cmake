# Coefficient rectangles drawn into pictures: worked values, pure colours, refused input and a random
# rectangle against an independent reference.
add_qt_test(tst_coefbmp LIBS mirava)
