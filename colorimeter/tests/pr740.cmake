# PR-740 driver and measuring thread against a pseudo-terminal that plays the instrument.
add_library(colorimeter_testsupport STATIC FakePr740.cpp)
target_link_libraries(colorimeter_testsupport PUBLIC Qt5::Core util PRIVATE project_warnings)
add_qt_test(tst_pr740colorimeter LIBS colorimeter colorimeter_testsupport Qt5::Widgets Qt5::Concurrent)
add_qt_test(tst_measurethread LIBS colorimeter colorimeter_testsupport)
add_qt_test(tst_measurecsvfile LIBS colorimeter)
