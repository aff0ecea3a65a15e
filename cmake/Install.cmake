# What `cmake --install` puts where, and the Debian package `make package` builds from it:
#   bin/                         the main program, the gap pattern program, Hobrel and simbusdevice
#   lib/VeltraQorinV2/           the bus library the programs share (found through $ORIGIN)
#   share/VeltraQorinV2/         catalogues, parameter tables, manuals and notices, the bus key file
#   share/applications/          the desktop entry
#   share/icons/hicolor/<size>/  the program's icon in the theme's sizes, made at build time
# The programs find the shared folder from their own (common/programfiles), never through the prefix.
set(PROGRAM_LIB_DIR lib/VeltraQorinV2)

install(TARGETS veltraqorin seamwick hobrel simbusdevice RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS ferrolink LIBRARY DESTINATION ${PROGRAM_LIB_DIR} NAMELINK_SKIP)
file(RELATIVE_PATH _lib_from_programs /${CMAKE_INSTALL_BINDIR} /${PROGRAM_LIB_DIR})
set_target_properties(veltraqorin hobrel simbusdevice PROPERTIES INSTALL_RPATH "$ORIGIN/${_lib_from_programs}")

install(DIRECTORY ${PROJECT_SOURCE_DIR}/resources/Parameter DESTINATION ${PROGRAM_FILES_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/platform/sim/simbus-ota-key-config.json DESTINATION ${PROGRAM_FILES_DIR})

# The notices beside the program in the build tree too, where the About box links them; the manuals
# join them there when the `manual` target has made them (installed only then).
configure_file(${PROJECT_SOURCE_DIR}/resources/doc/thirdpartylegalnotices.txt
    ${PROGRAM_DOC_OUTPUT}/thirdpartylegalnotices.txt COPYONLY)
install(FILES ${PROGRAM_DOC_OUTPUT}/thirdpartylegalnotices.txt DESTINATION ${PROGRAM_FILES_DIR}/doc)
set(PROGRAM_MANUALS
    "VeltraQorin V2_Manual_en.pdf" "VeltraQorin V2_Manual.pdf"
    Correct_Process_Manual_en.pdf Correct_Process_Manual.pdf Gap_Process_Manual_en.pdf Gap_Process_Manual.pdf)
foreach(_manual ${PROGRAM_MANUALS})
    install(FILES "${PROGRAM_DOC_OUTPUT}/${_manual}" DESTINATION ${PROGRAM_FILES_DIR}/doc OPTIONAL)
endforeach()

# The desktop entry and the icons it names.
install(FILES ${PROJECT_SOURCE_DIR}/resources/desktop/VeltraQorinV2.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
set(PROGRAM_ICON_SIZES 16 24 32 48 64 128 256)
set(_icons_out ${CMAKE_BINARY_DIR}/icons/hicolor)
set(_icon_source ${PROJECT_SOURCE_DIR}/resources/Normal/Resources/Normal/Lumora.ico)
set(_icons)
foreach(_size ${PROGRAM_ICON_SIZES})
    list(APPEND _icons ${_icons_out}/${_size}x${_size}/apps/VeltraQorinV2.png)
endforeach()
add_custom_command(OUTPUT ${_icons}
    COMMAND ${QUILLET_PYTHON3} ${PROJECT_SOURCE_DIR}/resources/tools/hicolor_icons.py ${_icon_source} ${_icons_out}
            VeltraQorinV2 ${PROGRAM_ICON_SIZES}
    DEPENDS ${PROJECT_SOURCE_DIR}/resources/tools/hicolor_icons.py ${_icon_source}
    COMMENT "Making the program's desktop icons"
    VERBATIM)
add_custom_target(program_icons ALL DEPENDS ${_icons})
install(DIRECTORY ${_icons_out} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

# The package's own documents: the copyright file and the changelog, compressed as Debian wants it.
set(_package_docs ${CMAKE_INSTALL_DATADIR}/doc/veltraqorin)
set(_changelog_gz ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
add_custom_command(OUTPUT ${_changelog_gz}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
    COMMAND sh -c "gzip -9n < \"$0\" > \"$1\"" ${PROJECT_SOURCE_DIR}/packaging/changelog ${_changelog_gz}
    DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog
    VERBATIM)
add_custom_target(package_changelog ALL DEPENDS ${_changelog_gz})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${_changelog_gz} DESTINATION ${_package_docs})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME veltraqorin)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "set-up tool for LED display walls")
# CPack puts the summary on the first line itself; what follows is the long description, lines
# under 80 characters as Debian wants them.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "VeltraQorin V2 finds the sender cards of an LED display wall on the
 network, describes how the cabinets are wired to the ports, sets screen,
 picture, brightness and HDMI parameters, watches voltages and temperatures,
 sends per-pixel calibration data, corrects seams, builds gamma tables and
 upgrades firmware. It comes with a simulated demo wall to try it without a
 wall.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "VeltraQorin maintainers <maintainers@veltraqorin.example>")
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR}/bin)
# What the program loads without linking it: the Chinese font it draws in and Qt's SVG picture plugin
# (Qt's own catalogues ship in translations/ beside the program's).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-microhei | fonts-noto-cjk, libqt5svg5")
# Help > Manual and the instructions' manuals open the PDFs through the desktop's opener.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS xdg-utils)
include(CPack)
