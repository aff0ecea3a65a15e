# Connection diagram: theme and arrows, cabinets with tip and dialog, scene, editing, CSV file and
# loading, frame and view, host control.
foreach(_t tst_diagramtheme tst_moduleitem tst_diagramscene tst_diagramediting tst_connectioncsv
           tst_connectionframe tst_connectioncontrol)
    if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/${_t}.cpp)
        add_qt_test(${_t} LIBS quillet)
    endif()
endforeach()
# A disk that fills part way through the CSV file.
target_link_libraries(tst_connectioncsv PRIVATE file_faults)
