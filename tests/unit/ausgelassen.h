// Test helper: a row of a table that the user running cannot run (files of
// another user need root; root reads a file whatever its mode) is left
// out with a line saying which and why, as GTEST_SKIP says it of a whole
// test; the other rows still run.
#pragma once

#include <iostream>
#include <string>

inline void vfnZeileAusgelassen(const std::string& stZeile, const std::string& stGrund) {
  std::cout << "skipped row \"" << stZeile << "\": " << stGrund << std::endl;
}
