# The end-to-end test: the built program on an Xvfb of its own, driven through xdotool and read
# from ImageMagick screenshots. It leaves its screenshots and logs in e2e-output/ beside itself.
add_executable(e2e_test e2e_test.cpp e2e_session.cpp)
target_link_libraries(e2e_test PRIVATE zahlwerk_geometry GTest::gtest Qt6::Gui X11::xcb)
target_compile_definitions(e2e_test PRIVATE ZAHLWERK_PROGRAM="$<TARGET_FILE:zahlwerk>")
add_dependencies(e2e_test zahlwerk)
add_test(NAME e2e COMMAND e2e_test WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
set_tests_properties(e2e PROPERTIES TIMEOUT 120)
