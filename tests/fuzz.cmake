find_package(Qt6 REQUIRED COMPONENTS Test)

# Random event sequences on the main window; `fuzz_test SEED COUNT [LENGTH]` runs longer.
add_executable(fuzz_test fuzz_test.cpp)
target_link_libraries(fuzz_test PRIVATE zahlwerk_window zahlwerk_gui_test_main Qt6::Test)
add_test(NAME fuzz COMMAND fuzz_test)
