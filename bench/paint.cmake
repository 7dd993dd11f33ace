add_executable(zahlwerk-bench paint_bench.cpp)
target_link_libraries(zahlwerk-bench PRIVATE zahlwerk_painting benchmark::benchmark)
set_target_properties(zahlwerk-bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
