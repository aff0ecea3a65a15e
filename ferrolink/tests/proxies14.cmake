# Picture, audio and display service proxies, against zbus_peer.py (python3-zmq) as the device, with
# msgpack_peer.py (python3-msgpack) reading the requests and writing the replies.
add_qt_test(tst_pictureproxies
    SOURCES
        tst_pictureproxies.cpp
        proxyrows_picture.cpp
        proxyrows_display.cpp
        proxyrows_switches.cpp
    LIBS ferrolink zbus_test_support TIMEOUT 300 PARTS 3)
