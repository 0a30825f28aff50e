// Console print of a web page's grid.
#include "output_testobjekte.h"

namespace {

using Matrix = std::vector<std::vector<std::string>>;

// Prints the grid as page "1/G" and returns what vfnWebMatrix wrote to stdout, so each test
// compares the whole printed text.
std::string stfnDruck(unsigned uZeilen, unsigned uSpalten, const Matrix& vcMatrix) {
  ::testing::internal::CaptureStdout();
  NAusgabe::vfnWebMatrix(uZeilen, uSpalten, vcMatrix, "1", "G");
  return ::testing::internal::GetCapturedStdout();
}

// Every print begins with this German page title. The title and each printed row end with a
// newline followed by one space.
const std::string kstTitel = "\n\n ====== Seite: 1/G  ======\n\n ";

TEST(WebMatrix, ShortCellsTakeFourCharacters) {
  // Only the top-left 2 by 2 part is printed; the third row and the third column lie outside the
  // grid. A one-character cell fills four places, printed as " x  ".
  const Matrix vcMatrix = {{"", "x", ""}, {"y", "", "z"}, {"nicht", "gedruckt", ""}};
  EXPECT_EQ(stfnDruck(2, 2, vcMatrix), kstTitel +
                                           "     x  \n "
                                           " y      \n ");
}

// The expected strings show the widths: column 0's longest cell has seven characters and the
// column takes ten places, while column 1's longest has three and takes six.
TEST(WebMatrix, ColumnTakesItsLongestCellRoundedToEven) {
  const Matrix vcMatrix = {{"abcdefg", "ab"}, {"x", "abc"}};
  EXPECT_EQ(stfnDruck(2, 2, vcMatrix), kstTitel +
                                           "abcdefg   ab    \n "
                                           "    x     abc   \n ");
}

TEST(WebMatrix, EmptyDimensions) {
  const Matrix vcMatrix = {{"a"}, {"b"}};
  // With no columns, each row prints only its line end. With no rows, only the title is printed.
  EXPECT_EQ(stfnDruck(2, 0, vcMatrix), kstTitel + "\n \n ");
  EXPECT_EQ(stfnDruck(0, 1, vcMatrix), kstTitel);
}

TEST(WebMatrix, CellsOutsideTheGridPrintEmpty) {
  // The matrix has a single row with a single cell, so the other three cells of the 2 by 2 grid
  // print as four blanks each.
  const Matrix vcMatrix = {{"a"}};
  EXPECT_EQ(stfnDruck(2, 2, vcMatrix), kstTitel +
                                           " a      \n "
                                           "        \n ");
}

TEST(WebMatrix, EnglishTitle) {
  // The English title is expected while cEnglisch exists. Its spacing differs from the German
  // title: two spaces follow "Page:".
  NAusgabeTest::CEnglisch cEnglisch;
  EXPECT_EQ(stfnDruck(0, 0, {}), "\n\n ====== Page:  1/G  ======\n\n ");
}

}  // namespace
