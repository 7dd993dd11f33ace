add_executable(window_test window_test.cpp)
target_link_libraries(window_test PRIVATE zahlwerk_window zahlwerk_gui_test_main Qt6::Test)
add_test(NAME window COMMAND window_test --gtest_filter=-*HighDensity*)
add_test(NAME window_high_density COMMAND window_test --gtest_filter=*HighDensity*)
set_tests_properties(window_high_density PROPERTIES ENVIRONMENT QT_SCALE_FACTOR=2)

# Without a display the program says so in one line and ends with code 1.
add_test(NAME no_display
         COMMAND sh -c "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \"$0\" 2>\"$1\"; code=$?; \
test $code -eq 1 && test $(wc -l <\"$1\") -eq 1 && grep -q 'cannot open a window' \"$1\""
                 $<TARGET_FILE:zahlwerk> ${CMAKE_CURRENT_BINARY_DIR}/no_display.err)
