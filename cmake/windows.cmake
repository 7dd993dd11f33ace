# The Windows build, chosen by a Windows target (cmake/toolchain-*-w64-mingw32.cmake): the core
# libraries, the Win32 front end in src/windows, the core's tests and the front end's, all run
# under Wine, and a zip of the program. No Qt.
#
# The programs link statically, so they need no DLL beyond those Windows ships, and their PE
# headers carry no time stamp, so the same source gives the same bytes.
add_link_options(-static -Wl,--no-insert-timestamp)
# windres wants the GNU preprocessor's options, which CMake's RC rule gives only in this form.
set(CMAKE_RC_FLAGS "${CMAKE_RC_FLAGS} -c65001")

# The tests run under Wine in a prefix of the build's own, made on first use, with a wineserver
# that outlives each test so that the next one starts at once (tests/windows/wine.sh, in wine-prefix/).
set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/tests/windows/wine.sh
                                  ${PROJECT_BINARY_DIR}/wine-prefix)

# A Linux build of the same source, whose programs drive the Windows program's tests from
# outside: its X11 tools, and its own picture of a ticket to compare with.
set(ZAHLWERK_HOST_BUILD "" CACHE PATH "A Linux build of this source, for the program's tests")

add_subdirectory(src)
include(cmake/windows_packaging.cmake)
if(BUILD_TESTING)
  # GoogleTest from Debian's sources, built for the target.
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest/googletest ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  target_compile_options(gtest PRIVATE -w)
  add_subdirectory(tests)
  add_subdirectory(bench/windows)
endif()
