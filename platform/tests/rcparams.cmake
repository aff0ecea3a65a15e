# The receiving cards' parameter blocks and save command on the simulated wall, and the register
# text conversions (checked against python3's bytes.fromhex).
add_qt_test(tst_rcparams SOURCES tst_rcparams.cpp TestWall.h LIBS dapi scitem simwall vdlcore)
