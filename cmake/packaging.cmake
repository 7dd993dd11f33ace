# The Debian package that `cpack -G DEB` makes from the install rules. It installs under /usr;
# as Debian's games are, it is in section games, its program in /usr/games and its manual page in
# section 6.
#
# A package needs a maintainer with an address, and the project has none of its own: as Debian's
# tools do, the package names whoever builds it, from ZAHLWERK_PACKAGER, else from DEBFULLNAME and
# DEBEMAIL, else the author of the source's last commit.
set(ZAHLWERK_PACKAGER "" CACHE STRING "The Debian package's maintainer, \"Name <address>\"")
if(NOT ZAHLWERK_PACKAGER AND DEFINED ENV{DEBFULLNAME} AND DEFINED ENV{DEBEMAIL})
  set(ZAHLWERK_PACKAGER "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
endif()
find_package(Git QUIET)
if(NOT ZAHLWERK_PACKAGER)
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
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Zahlwerk shows a 6-from-49 lottery ticket in a resizable window, draws a new\n"
       "tip of six numbers every ${ZAHLWERK_TIP_PERIOD_MS} milliseconds and crosses them out in "
       "blue. The\n"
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
# The install makes its directories rwxr-xr-x less the umask, not rwxrwxrwx less it, so that a
# umask of 002 packs as 022 does. The members of the package's ar archive still take their modes
# from the umask: the same package needs the same umask (dpkg-buildpackage sets 0022).
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
    GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The same commit makes the same package: CPack takes the time stamps of the package's archives
# and files from SOURCE_DATE_EPOCH, and where the packager has not set it, cpack sets it to the
# date of the source's last commit when it runs. Everything else in the package is fixed already:
# cpack names every file's owner root, lists the files in a fixed order, the build compresses
# the manual page and the changelog without a name or time stamp, and the program's resources
# hold no file times (ZAHLWERK_RCC_OPTIONS).
set(ZAHLWERK_GIT_EXECUTABLE "${GIT_EXECUTABLE}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/source_date.cmake.in
               ${PROJECT_BINARY_DIR}/CPackSourceDate.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/CPackSourceDate.cmake)
include(CPack)
