#include <gtest/gtest.h>

#include "driver/startup.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Death tests fork; "threadsafe" re-executes the binary so each child starts clean.
  ::testing::GTEST_FLAG(death_test_style) = "threadsafe";
  NStart::vfnStartup();
  return RUN_ALL_TESTS();
}
