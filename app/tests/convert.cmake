# Calibration data conversion: converter interface and factory, the coefficient layouts (checked
# against an independent python packer), the send pictures and the DC correction data.
foreach(_test tst_correctconvert tst_correctlayouts tst_sendpictures tst_dccorrectdata)
    add_qt_test(${_test} SOURCES ${_test}.cpp CorrectRecordKit.h LIBS app_core)
endforeach()
