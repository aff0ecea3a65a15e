# The installed programs: an install into a scratch folder holds each file where the programs and the
# desktop look for it, and the installed main program starts and paints its window from there.
add_qt_test(tst_install LIBS app_core programfiles TIMEOUT 300)
target_compile_definitions(tst_install PRIVATE CMAKE_PROGRAM="${CMAKE_COMMAND}" BUILD_DIR="${CMAKE_BINARY_DIR}"
    INSTALLED_FILES_DIR="${PROGRAM_FILES_DIR}" INSTALLED_PROGRAMS_DIR="${CMAKE_INSTALL_BINDIR}"
    INSTALLED_DATA_DIR="${CMAKE_INSTALL_DATADIR}")
add_dependencies(tst_install veltraqorin seamwick hobrel simbusdevice ferrolink app_translations program_icons
    package_changelog)
