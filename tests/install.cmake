# Both scripts need nothing from CMake but the build and source trees; the install test relies on
# the zahlwerk executable having been built before ctest runs.
add_test(NAME install COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/install_test.sh ${CMAKE_BINARY_DIR})
set_tests_properties(install PROPERTIES TIMEOUT 120)
add_test(NAME icon COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/icon_test.sh ${CMAKE_SOURCE_DIR})
