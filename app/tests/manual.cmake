# The manuals' PDFs: what the Markdown text says comes out of the PDF as written.
add_qt_test(tst_manualpdf LIBS manualpdf TIMEOUT 60)
