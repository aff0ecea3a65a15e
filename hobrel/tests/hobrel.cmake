# The transfer of package files against zbus_peer.py in client-peer mode (python3-zmq), whose request
# bodies python3-msgpack reads back; the program end to end against the simulated bus device's runner,
# started as a process of its own.
add_qt_test(tst_hobreltransfer SOURCES tst_hobreltransfer.cpp HobrelTesting.h
    LIBS hobrel_core zbus_test_support TIMEOUT 180)
target_include_directories(tst_hobreltransfer PRIVATE ${PROJECT_SOURCE_DIR}/ferrolink/tests)
