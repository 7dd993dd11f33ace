add_executable(zahlwerk-bench paint_bench.cpp)
target_link_libraries(zahlwerk-bench PRIVATE zahlwerk_painting benchmark::benchmark)
set_target_properties(zahlwerk-bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

# The paint's pixels at a table of sizes, for a comparison of two builds.
add_executable(zahlwerk-paint-dump paint_dump.cpp)
target_link_libraries(zahlwerk-paint-dump PRIVATE zahlwerk_painting)
set_target_properties(zahlwerk-paint-dump PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
