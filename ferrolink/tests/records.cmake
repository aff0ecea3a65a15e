# MessagePack kit, bus enum names and the bus records. The tests use msgpack_peer.py
# (python3-msgpack) as the independent peer.
add_qt_test(tst_msgpackcodec LIBS ferrolink)
add_qt_test(tst_busenums LIBS ferrolink)
add_qt_test(tst_recordform LIBS ferrolink)
add_qt_test(tst_records LIBS ferrolink)
