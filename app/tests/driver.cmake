# Device operations: the card handle every card call goes through, the driver and its reply routing, the receiving cards' feature list, and the
# network checker with its ICMP echo. They run against the simulated wall of the platform tests.
set(_test_wall ${PROJECT_SOURCE_DIR}/platform/tests/TestWall.h)
foreach(_test tst_datadriver tst_featurelist tst_networkchecker)
    add_qt_test(${_test} SOURCES ${_test}.cpp ${_test_wall} LIBS app_core)
    target_include_directories(${_test} PRIVATE ${PROJECT_SOURCE_DIR}/platform/tests)
endforeach()
add_qt_test(tst_cardhandle SOURCES tst_cardhandle.cpp ${_test_wall} LIBS app_core simbus)
target_include_directories(tst_cardhandle PRIVATE ${PROJECT_SOURCE_DIR}/platform/tests)
