# Client facade, control adapter, message source and the PC's upgrade-manager services, against
# zbus_peer.py (python3-zmq) as the device with msgpack_peer.py (python3-msgpack) reading the bodies.
add_qt_test(tst_controladapter LIBS ferrolink zbus_test_support TIMEOUT 300)
add_qt_test(tst_msgsource LIBS ferrolink zbus_test_support TIMEOUT 180)
add_qt_test(tst_zbusservice LIBS ferrolink zbus_test_support TIMEOUT 180)
