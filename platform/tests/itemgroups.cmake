# Picture settings, device groups and registers that the sender-card items reach on their own card.
add_qt_test(tst_itemgroups SOURCES tst_itemgroups.cpp TestWall.h LIBS dapi scitem simwall)
