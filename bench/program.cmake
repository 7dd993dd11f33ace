# Figures of the running program: the soak and timer cadence on the offscreen platform, and the
# bare Qt window that bench/program_figures.sh measures the program against.
find_package(Qt6 REQUIRED COMPONENTS Test)

add_executable(zahlwerk-soak soak.cpp)
target_link_libraries(zahlwerk-soak PRIVATE zahlwerk_window Qt6::Test)
set_target_properties(zahlwerk-soak PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

add_executable(zahlwerk-bare-window bare_window.cpp)
target_link_libraries(zahlwerk-bare-window PRIVATE Qt6::Widgets)
set_target_properties(zahlwerk-bare-window PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

# The floors of start-up and CPU: a window that paints one line of text, and one that fills and
# copies its picture every 80 ms; and the probe that times a start to the first pixel on screen.
add_executable(zahlwerk-text-window text_window.cpp)
target_link_libraries(zahlwerk-text-window PRIVATE Qt6::Widgets)
add_executable(zahlwerk-fill-window fill_window.cpp)
target_link_libraries(zahlwerk-fill-window PRIVATE Qt6::Widgets)
find_package(X11 REQUIRED)
add_executable(zahlwerk-startup-probe startup_probe.cpp)
target_link_libraries(zahlwerk-startup-probe PRIVATE X11::xcb)
set_target_properties(zahlwerk-text-window zahlwerk-fill-window zahlwerk-startup-probe
                      PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
