# Service proxies, against zbus_peer.py (python3-zmq) as the device, with msgpack_peer.py
# (python3-msgpack) reading the requests and writing the replies.
add_qt_test(tst_proxyframe LIBS ferrolink zbus_test_support TIMEOUT 180)
add_qt_test(tst_proxies
    SOURCES
        tst_proxies.cpp
        proxyrows_basecontrolsystem.cpp
        proxyrows_pipservice.cpp
        proxyrows_upgrade.cpp
        proxyrows_maintenance.cpp
        proxyrows_window.cpp
        proxyrows_controlsystem.cpp
        proxyrows_device.cpp
    LIBS ferrolink zbus_test_support TIMEOUT 300 PARTS 3)
