# The Windows program's zip, `cpack` in a Windows build: zahlwerk-VERSION-win32.zip or
# -win64.zip with the program, stripped, its licence and a short README.txt, in one folder of the
# same name. The same commit gives the same zip, byte for byte: the program's PE headers carry
# no time stamp (cmake/windows.cmake), cpack dates every member at SOURCE_DATE_EPOCH, which it
# sets to the date of the last commit where the packager has not (cmake/source_date.cmake.in),
# lists the members in a fixed order, and the install gives them fixed modes.
if(CMAKE_SYSTEM_PROCESSOR MATCHES "64")
  set(ZAHLWERK_WINDOWS_ARCHITECTURE win64)
else()
  set(ZAHLWERK_WINDOWS_ARCHITECTURE win32)
endif()
configure_file(src/windows/README.txt.in ${PROJECT_BINARY_DIR}/README.txt @ONLY NEWLINE_STYLE CRLF)
configure_file(LICENSE ${PROJECT_BINARY_DIR}/LICENSE COPYONLY)
install(FILES ${PROJECT_BINARY_DIR}/README.txt ${PROJECT_BINARY_DIR}/LICENSE DESTINATION .)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
    GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_PACKAGE_NAME zahlwerk)
set(CPACK_PACKAGE_VENDOR "The Zahlwerk developers")
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME zahlwerk-${PROJECT_VERSION}-${ZAHLWERK_WINDOWS_ARCHITECTURE})
set(CPACK_STRIP_FILES ON)
find_package(Git QUIET)
set(ZAHLWERK_GIT_EXECUTABLE "${GIT_EXECUTABLE}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/source_date.cmake.in
               ${PROJECT_BINARY_DIR}/CPackSourceDate.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/CPackSourceDate.cmake)
include(CPack)
