# Module canvas and test-pattern window.
foreach(_canvas_test tst_canvasitems tst_canvasscene tst_canvasselection tst_canvasview tst_canvasmenubar
                     tst_graphicswnd tst_screenprint)
    add_qt_test(${_canvas_test} SOURCES ${CMAKE_CURRENT_LIST_DIR}/${_canvas_test}.cpp LIBS quillet)
endforeach()
