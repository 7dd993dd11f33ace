# Optimised builds take Debian's hardening flags as dpkg-buildflags gives them with every feature
# on: format-string checks, _FORTIFY_SOURCE, the strong stack protector, full RELRO with
# immediate binding; PIE is the compiler's default. The build type keeps its own optimisation
# and debug options, so those are dropped from what dpkg-buildflags answers.
option(ZAHLWERK_HARDENING "Build Release, RelWithDebInfo and MinSizeRel with Debian's hardening flags" ON)

if(ZAHLWERK_HARDENING AND CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
  find_program(DPKG_BUILDFLAGS dpkg-buildflags)
  if(NOT DPKG_BUILDFLAGS)
    message(FATAL_ERROR "dpkg-buildflags (package dpkg-dev) is missing; install it or configure "
                        "with -DZAHLWERK_HARDENING=OFF")
  endif()
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all ${DPKG_BUILDFLAGS} --get ${kind}
      OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    list(FILTER flags EXCLUDE REGEX "^-(O.*|g.*|ffile-prefix-map=.*)$")
    set(ZAHLWERK_HARDENING_${kind} ${flags})
  endforeach()
  add_compile_options(${ZAHLWERK_HARDENING_CPPFLAGS} ${ZAHLWERK_HARDENING_CXXFLAGS})
  add_link_options(${ZAHLWERK_HARDENING_LDFLAGS})
  message(STATUS "Hardening flags: ${ZAHLWERK_HARDENING_CPPFLAGS} ${ZAHLWERK_HARDENING_CXXFLAGS} "
                 "${ZAHLWERK_HARDENING_LDFLAGS}")
endif()
