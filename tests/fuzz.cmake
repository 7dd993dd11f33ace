# Random event sequences on the main window: 1000 sequences of 100 events from seed 1, in four
# shards that run side by side; `fuzz_test SEED COUNT [LENGTH]` runs any other stretch.
add_executable(fuzz_test fuzz_test.cpp)
target_link_libraries(fuzz_test PRIVATE zahlwerk_window zahlwerk_gui_test_main Qt6::Test)
foreach(shard RANGE 0 3)
  math(EXPR first "${shard} * 250 + 1")
  add_test(NAME fuzz_${shard} COMMAND fuzz_test ${first} 250 100 --gtest_filter=Fuzz.*)
endforeach()
add_test(NAME fuzz_reproductions COMMAND fuzz_test --gtest_filter=Found/Reproduction.*)
