# HDMI output timing and EDID images of the simulated wall.
add_qt_test(tst_dapihdmi SOURCES tst_dapihdmi.cpp TestWall.h LIBS dapi scitem simwall)
