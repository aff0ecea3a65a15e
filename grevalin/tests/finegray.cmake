# Fine-grayscale coefficients: the radiance-file loader and the algorithm, the latter also against
# an independent reference computation (fine_gray_reference.py).
add_qt_test(tst_finegrayraw LIBS grevalin)
add_qt_test(tst_grevalin LIBS grevalin)
