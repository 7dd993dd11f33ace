# Figures of the running program: the soak and timer cadence on the offscreen platform, and the
# bare Qt window that bench/program_figures.sh measures the program against.

add_executable(zahlwerk-soak soak.cpp)
target_link_libraries(zahlwerk-soak PRIVATE zahlwerk_window Qt6::Test)
set_target_properties(zahlwerk-soak PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

add_executable(zahlwerk-bare-window bare_window.cpp)
target_link_libraries(zahlwerk-bare-window PRIVATE Qt6::Widgets)
set_target_properties(zahlwerk-bare-window PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
