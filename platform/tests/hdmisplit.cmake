# HDMI chip display area, split screen, outputs and source list of the simulated wall.
add_qt_test(tst_dapihdmisplit SOURCES tst_dapihdmisplit.cpp TestWall.h LIBS dapi scitem simwall)
