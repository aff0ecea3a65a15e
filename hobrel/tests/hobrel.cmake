# The transfer of package files against zbus_peer.py in client-peer mode (python3-zmq), whose request
# bodies python3-msgpack reads back; the program end to end against the simulated bus device's runner
# and the demo's update service, started as processes of their own (the program links no platform code).
add_qt_test(tst_hobreltransfer SOURCES tst_hobreltransfer.cpp HobrelTesting.h
    LIBS hobrel_core zbus_test_support TIMEOUT 180)
target_include_directories(tst_hobreltransfer PRIVATE ${PROJECT_SOURCE_DIR}/ferrolink/tests ${PROJECT_SOURCE_DIR}/app/tests)

add_qt_test(tst_hobrelrunner SOURCES tst_hobrelrunner.cpp HobrelTesting.h
    LIBS hobrel_core zbus_test_support TIMEOUT 180)
target_include_directories(tst_hobrelrunner PRIVATE ${PROJECT_SOURCE_DIR}/ferrolink/tests ${PROJECT_SOURCE_DIR}/app/tests)
target_compile_definitions(tst_hobrelrunner PRIVATE SIMBUSDEVICE_PATH="$<TARGET_FILE:simbusdevice>"
    SIMBUS_KEY_CONFIG="$<TARGET_FILE_DIR:simbusdevice>/simbus-ota-key-config.json"
    HOBREL_SCRIPTS="${PROJECT_SOURCE_DIR}/scripts")
add_dependencies(tst_hobrelrunner simbusdevice)
