/*
 * Sets the arithmetic mode before GoogleTest runs any test.
 */
#include <gtest/gtest.h>

#include "model/arithmetic.hpp"

int main(int argc, char** argv) {
  zahlwerk::EnsureArithmeticMode();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
