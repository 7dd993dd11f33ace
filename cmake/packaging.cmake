# The Debian package that `cpack -G DEB` makes from the install rules. It installs under /usr,
# the program in /usr/bin; the section follows from that, and the program's manual page is in
# section 6 as it is an amusement.
#
# A package needs a maintainer with an address, and the project has none of its own: as Debian's
# tools do, the package names whoever builds it, from ZAHLWERK_PACKAGER, else from DEBFULLNAME and
# DEBEMAIL, else the author of the source's last commit.
set(ZAHLWERK_PACKAGER "" CACHE STRING "The Debian package's maintainer, \"Name <address>\"")
if(NOT ZAHLWERK_PACKAGER AND DEFINED ENV{DEBFULLNAME} AND DEFINED ENV{DEBEMAIL})
  set(ZAHLWERK_PACKAGER "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
endif()
if(NOT ZAHLWERK_PACKAGER)
  find_package(Git QUIET)
  if(Git_FOUND)
    execute_process(COMMAND ${GIT_EXECUTABLE} -C ${PROJECT_SOURCE_DIR} log -1 "--format=%an <%ae>"
                    OUTPUT_VARIABLE ZAHLWERK_PACKAGER OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  endif()
endif()
if(NOT ZAHLWERK_PACKAGER)
  message(WARNING "No maintainer for the Debian package: set ZAHLWERK_PACKAGER, or DEBFULLNAME "
                  "and DEBEMAIL, before cpack -G DEB")
endif()

set(CPACK_PACKAGE_NAME zahlwerk)
set(CPACK_PACKAGE_VENDOR "The Zahlwerk developers")
set(CPACK_PACKAGE_CONTACT "${ZAHLWERK_PACKAGER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "weighted 6-from-49 lottery tips on a ticket")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Zahlwerk shows a 6-from-49 lottery ticket in a resizable window, draws a new\n"
       "tip of six numbers every 80 milliseconds and crosses them out in blue. The\n"
       "draw favours high numbers. A click on the ticket freezes the tip; the next\n"
       "click resumes the draw.")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The ticket's digits are drawn in Liberation Sans; without a font they come out as empty boxes.
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-liberation2)
# Qt's wayland plugin lets the program open its window on a Wayland session without XWayland;
# Qt's own translations give the error box's button the program's language.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, qt6-translations-l10n")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_GENERATOR DEB)
include(CPack)
