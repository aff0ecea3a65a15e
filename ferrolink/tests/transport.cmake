# Transport tests: the device side is played by zbus_peer.py (python3-zmq) on random loopback addresses.
add_library(zbus_test_support STATIC ZbusTestSupport.cpp)
target_link_libraries(zbus_test_support PUBLIC ferrolink Qt5::Core Qt5::Test glog::glog PRIVATE project_warnings)
target_compile_definitions(zbus_test_support PRIVATE
    TEST_PYTHON3="/usr/bin/python3" TEST_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}")

add_qt_test(tst_zmqclient LIBS ferrolink zbus_test_support TIMEOUT 180)
add_qt_test(tst_zmqservice LIBS ferrolink zbus_test_support TIMEOUT 180)
add_qt_test(tst_zmqnode LIBS ferrolink zbus_test_support TIMEOUT 180)
add_qt_test(tst_servicemanager LIBS ferrolink zbus_test_support TIMEOUT 180)
add_qt_test(tst_serviceproxybase LIBS ferrolink zbus_test_support)
add_qt_test(tst_proxyencoders LIBS ferrolink)
