# Gamma curves against worked values and a python3 reference; the gamma files read and written.
add_qt_test(tst_gammacurve LIBS app_core)
# The gamma table editor and the colour page with its advanced colour dialog and chip-specific gamma
# sending, offscreen on the simulated wall.
# In parts where a program alone would take over a third of its limit on a loaded machine.
set(_parts_tst_gammatable PARTS 2 COST 12)
set(_parts_tst_colourpage PARTS 2 COST 28)
foreach(_test tst_gammatable tst_colourpage)
    add_qt_test(${_test} SOURCES ${_test}.cpp GammaTestKit.h CatalogueKit.h ${PROJECT_SOURCE_DIR}/platform/tests/TestWall.h
        LIBS app_core file_faults ${_parts_${_test}})
    target_include_directories(${_test} PRIVATE ${PROJECT_SOURCE_DIR}/platform/tests ${PROJECT_SOURCE_DIR}/quillet/tests)
    target_compile_definitions(${_test} PRIVATE CATALOGUE_SOURCE_DIR="${PROJECT_SOURCE_DIR}/resources/translations")
endforeach()
