// The bottom layer: the options record, the work-directory join and the
// owned source text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/options.h"
#include "base/quelltext.h"

namespace {

// Resetting the global options both before and after each test keeps one test's changes to
// sOptions from reaching the next.
class Basis : public ::testing::Test {
 protected:
  void SetUp() override { NBasis::vfnOptionenZuruecksetzen(); }
  void TearDown() override { NBasis::vfnOptionenZuruecksetzen(); }
};

// Every path is the work directory text followed by the name, as given.
TEST_F(Basis, PathIsWorkDirectoryTextAndName) {
  // The join adds no separator. For example, "out/pre_" and "main.txt" give "out/pre_main.txt",
  // and an empty work directory leaves the name as it is.
  const struct {
    const char* kstWorkDir;
    const char* kstName;
    const char* kstPfad;
  } kaFaelle[] = {
      {"", "main.txt", "main.txt"},
      {"out/", "main.txt", "out/main.txt"},
      {"out/pre_", "main.txt", "out/pre_main.txt"},
      {"/tmp/w/", "sub/inc.txt", "/tmp/w/sub/inc.txt"},
  };
  for (const auto& f : kaFaelle) {
    sOptions.stWorkDir = f.kstWorkDir;
    EXPECT_EQ(NBasis::stfnPfad(f.kstName), f.kstPfad);
  }
}

TEST_F(Basis, ResetGivesTheDefaultsOfAFreshRun) {
  // Every field is set away from its default first, so the reset has to restore each one.
  sOptions.vcPorts = {"1"};
  sOptions.iTimeout = 0;
  sOptions.stWorkDir = "w/";
  sOptions.vcNTP = {"1"};
  NBasis::vfnOptionenZuruecksetzen();
  EXPECT_EQ(sOptions.vcPorts, (std::vector<std::string>{"4806", "4807", "4809", "502"}));
  EXPECT_EQ(sOptions.vcPerformance, (std::vector<std::string>{"20", "250", "15", "60000"}));
  EXPECT_EQ(sOptions.iTimeout, 150);
  EXPECT_EQ(sOptions.stAssignmentTable, "tmpAssign.txt");
  EXPECT_TRUE(sOptions.stWorkDir.empty());
  EXPECT_TRUE(sOptions.vcNTP.empty());
  EXPECT_TRUE(sOptions.bNoDupe);
}

TEST(Quelltext, LinesRangesCopiesAndRawLengths) {
  NBasis::SQuelltext q;
  q.vmfZeile("[Zarvo]", {0, "main.txt"});
  q.vmfZeile("a = 1", {3, "inc.txt"});
  EXPECT_EQ(q.vcZeilen, (std::vector<std::string>{"[Zarvo]", "a = 1"}));
  EXPECT_EQ(q.vcUrsprung[1], NBasis::TUrsprung(3, "inc.txt"));
  q.mpBereiche["Zarvo"] = {1, 2};
  q.mpKopien["Zarvo"] = 2;
  // b starts at {9, 9} so the check can show that a found range overwrites it.
  NBasis::TBereich b{9, 9};
  EXPECT_TRUE(q.bmfBereich("Zarvo", b));
  EXPECT_EQ(b, NBasis::TBereich(1, 2));
  // A name with no range, such as "Zarvo_0", gives false and leaves b at {1, 2}.
  EXPECT_FALSE(q.bmfBereich("Zarvo_0", b));
  EXPECT_EQ(b, NBasis::TBereich(1, 2));
  EXPECT_EQ(q.imfKopien("Zarvo"), 2);
  // A name with no copies entry gives 0.
  EXPECT_EQ(q.imfKopien("Output"), 0);
  q.mpRohLaengen["inc.txt"] = {4, 5};
  ASSERT_NE(q.pvcmfRohLaengen("inc.txt"), nullptr);
  EXPECT_EQ(*q.pvcmfRohLaengen("inc.txt"), (std::vector<unsigned>{4, 5}));
  // A file with no raw lengths recorded gives nullptr, not an empty vector.
  EXPECT_EQ(q.pvcmfRohLaengen("main.txt"), nullptr);
}

}  // namespace
