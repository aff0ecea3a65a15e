# Library init object, style sheet, catalogues and the run-time language switcher.
add_qt_test(tst_quillet LIBS quillet)
add_qt_test(tst_tstranslationmgr LIBS quillet)

# The language switcher reads catalogues by locale from "<program dir>/translations": build them
# there from the fixtures, next to their sources. The system UI language comes from LANGUAGE: one
# run where it has no catalogue, one where it falls back to zh_TW.
add_qt_test(tst_languagetranslator LIBS quillet)
set(_lang_dir ${CMAKE_CURRENT_SOURCE_DIR}/data/lang)
set(_lang_out ${CMAKE_BINARY_DIR}/tests/translations)
set(_lang_ts ${_lang_dir}/en.ts ${_lang_dir}/zh_CN.ts ${_lang_dir}/zh_TW.ts ${_lang_dir}/qt_zh_CN.ts)
file(MAKE_DIRECTORY ${_lang_out})
foreach(_ts ${_lang_ts})
    get_filename_component(_ts_name ${_ts} NAME)
    configure_file(${_ts} ${_lang_out}/${_ts_name} COPYONLY)
endforeach()
set_source_files_properties(${_lang_ts} PROPERTIES OUTPUT_LOCATION ${_lang_out})
qt5_add_translation(_lang_qm ${_lang_ts} OPTIONS -silent)
add_custom_target(tst_languagetranslator_catalogues DEPENDS ${_lang_qm})
add_dependencies(tst_languagetranslator tst_languagetranslator_catalogues)
get_test_property(tst_languagetranslator ENVIRONMENT _lang_env)
get_test_property(tst_languagetranslator TIMEOUT _lang_timeout)
set_tests_properties(tst_languagetranslator PROPERTIES ENVIRONMENT "${_lang_env};LANGUAGE=eo")
add_test(NAME tst_languagetranslator_fallback COMMAND tst_languagetranslator)
set_tests_properties(tst_languagetranslator_fallback PROPERTIES
    ENVIRONMENT "${_lang_env};LANGUAGE=zh_TW" TIMEOUT ${_lang_timeout})
