# The end-to-end tests: the built program on an Xvfb of its own, driven through xdotool and read
# from ImageMagick screenshots. They leave their screenshots and logs in e2e-output/ beside
# themselves.
find_package(X11 REQUIRED)

add_library(zahlwerk_e2e STATIC e2e_session.cpp e2e_ticket.cpp e2e_fixture.cpp)
target_link_libraries(zahlwerk_e2e PUBLIC zahlwerk_geometry GTest::gtest Qt6::Gui X11::xcb)

add_executable(e2e_test e2e_test.cpp)
target_link_libraries(e2e_test PRIVATE zahlwerk_e2e)
target_compile_definitions(e2e_test PRIVATE ZAHLWERK_PROGRAM="$<TARGET_FILE:zahlwerk>")
add_dependencies(e2e_test zahlwerk)
add_test(NAME e2e COMMAND e2e_test WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
set_tests_properties(e2e PROPERTIES TIMEOUT 120)

# Allocations above a size given in the environment fail in a program that preloads this.
add_library(fail_large_allocations MODULE fail_large_allocations.cpp)
target_compile_options(fail_large_allocations PRIVATE -fno-sanitize=all)
target_link_options(fail_large_allocations PRIVATE -fno-sanitize=all)

add_executable(e2e_faults_test e2e_faults_test.cpp)
target_link_libraries(e2e_faults_test PRIVATE zahlwerk_e2e)
target_compile_definitions(
  e2e_faults_test PRIVATE ZAHLWERK_PROGRAM="$<TARGET_FILE:zahlwerk>"
                          ZAHLWERK_ALLOCATION_SHIM="$<TARGET_FILE:fail_large_allocations>")
add_dependencies(e2e_faults_test zahlwerk fail_large_allocations)
add_test(NAME e2e_faults COMMAND e2e_faults_test --gtest_filter=-AllocationFailures.*
         WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
add_test(NAME e2e_allocation_failures COMMAND e2e_faults_test --gtest_filter=AllocationFailures.*
         WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
set_tests_properties(e2e_faults e2e_allocation_failures PROPERTIES TIMEOUT 120)
