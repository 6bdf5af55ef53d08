# The Debian package rlg-configurator_<version>_amd64.deb, built by CPack from
# what "cmake --install" installs (scripts/package.sh configures, builds,
# packs and checks it with lintian). The package installs under /usr, so the
# tree is configured with CMAKE_INSTALL_PREFIX=/usr: the programs look for
# their data in the folders that prefix names.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME rlg-configurator)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# Who answers for the package: its Maintainer field, the copyright file's
# contact and the changelog's signature (cmake -DRLG_MAINTAINER="Name <address>").
set(RLG_MAINTAINER "RLG-3 Configurator Team <packages@rlg-configurator.ru>"
    CACHE STRING "The Debian package's maintainer, as \"Name <address>\"")
if(NOT RLG_MAINTAINER MATCHES "^[^<>]+ <[^<>@ ]+@[^<>@ ]+\\.[^<>@ ]+>$")
    message(FATAL_ERROR "RLG_MAINTAINER must read \"Name <address>\", not \"${RLG_MAINTAINER}\"")
endif()
string(REGEX REPLACE " <.*" "" RLG_MAINTAINER_NAME "${RLG_MAINTAINER}")
set(CPACK_PACKAGE_VENDOR "${RLG_MAINTAINER_NAME}")
set(CPACK_PACKAGE_CONTACT "${RLG_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${RLG_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "configurator of the RLG-3 traffic-signal controllers")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://rlg-configurator.ru/")
# The libraries the programs link, as dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's Russian translation, loaded at start-up for Qt's own dialogs; a data
# package that dpkg-shlibdeps cannot see. CPack adds the libraries to it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
# A viewer for the guide and the passports; the help compiler for the
# passport (the PDF passport needs neither).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xchm, fp-utils")
# The extended description, as plain lines: CPack puts the summary first,
# indents every line and writes an empty one as " .".
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "A traffic engineer describes one signalised intersection as a project:
controllers and their lamp outputs, directions with signal heads,
conflicts, phases with computed intermediate steps, working cycles, day,
week and year plans and a drawn scheme. The program writes the project
file (.RLG), one flash image per controller and the intersection's
passport as a compiled help file or a PDF document.

The package holds the window program rlg-configurator, the command-line
tool rlgtool, the controller-model catalogue, a sample export plug-in,
the passport template and the Russian user guide.")

# Debian's documentation of the package: the copyright and the changelog (a
# native package's name, compressed as Debian policy asks).
set(RLG_DEB_DOC ${CMAKE_INSTALL_DATADIR}/doc/rlg-configurator)
# The date of the build, or of the sources when SOURCE_DATE_EPOCH is set
# (string(TIMESTAMP) follows it), for a reproducible package.
string(TIMESTAMP RLG_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in
               ${CMAKE_BINARY_DIR}/packaging/changelog @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/copyright.in
               ${CMAKE_BINARY_DIR}/packaging/copyright @ONLY)
find_program(GZIP_PROGRAM gzip REQUIRED)
add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/packaging/changelog.gz
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=${GZIP_PROGRAM}
            -DARGS=-9n|-c|${CMAKE_BINARY_DIR}/packaging/changelog
            -DOUTPUT=${CMAKE_BINARY_DIR}/packaging/changelog.gz
            -P ${PROJECT_SOURCE_DIR}/cmake/RlgWriteOutput.cmake
    DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog
    VERBATIM)
add_custom_target(debian_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
install(FILES ${CMAKE_BINARY_DIR}/packaging/copyright
              ${CMAKE_BINARY_DIR}/packaging/changelog.gz
        DESTINATION ${RLG_DEB_DOC})
# The catalogue is Windows-1251 text by its format, which lintian notes.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME rlg-configurator)

include(CPack)
