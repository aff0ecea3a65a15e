# The manuals' PDFs: what the Markdown text says comes out of the PDF as written; the waits of the
# program that makes them, and what it says when it cannot start.
add_qt_test(tst_manualpdf LIBS manualpdf TIMEOUT 60)
target_compile_definitions(tst_manualpdf PRIVATE MANUALMAKER="$<TARGET_FILE:manualmaker>")
add_dependencies(tst_manualpdf manualmaker)
