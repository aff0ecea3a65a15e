# Simulated bus devices: the broker against raw frames of python3-zmq peers, the catalogue through
# the real proxies with python3-msgpack reading the replies, package transfers, and the one truth
# with the device-control stand-in. The python peers live with the bus library's tests.
foreach(_test tst_simbusbroker tst_simbuscatalogue tst_simbusdevice tst_simbustransfer)
    add_qt_test(${_test} SOURCES ${_test}.cpp SimBusTesting.h TestWall.h
        LIBS simbus dapi scitem zbus_test_support TIMEOUT 300)
    target_include_directories(${_test} PRIVATE ${PROJECT_SOURCE_DIR}/ferrolink/tests)
    target_compile_definitions(${_test} PRIVATE FERROLINK_TEST_SOURCE_DIR="${PROJECT_SOURCE_DIR}/ferrolink/tests")
endforeach()
target_compile_definitions(tst_simbusdevice PRIVATE SIMBUSDEVICE_PATH="$<TARGET_FILE:simbusdevice>")
add_dependencies(tst_simbusdevice simbusdevice)
