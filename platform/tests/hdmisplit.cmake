# HDMI chip display area, split screen, outputs and source list of the simulated wall.
add_qt_test(tst_dapihdmisplit SOURCES tst_dapihdmisplit.cpp TestWall.h LIBS dapi scitem simwall)
# Stored user modes (custom split-screen layouts) of the simulated wall.
add_qt_test(tst_dapiusermodes SOURCES tst_dapiusermodes.cpp TestWall.h LIBS dapi scitem simwall)
