#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "diagnostics/messages.h"
#include "driver/startup.h"
#include "files/ausgabeart.h"
#include "files/dateiabgleich.h"

namespace {

// Every test starts with the messages a run starts with (German), and with
// no file known to the comparison of the outputs with the inputs, as in a
// process of its own. A test that switches to English would otherwise leave
// the tests after it in the same process (a suite, a shard of `make
// sanitize`) reading English texts; and a file that an earlier test read and
// removed may lend its number to a file that a later one writes, which the
// comparison would then take for that input. Names told to stand for a
// descriptor are forgotten too: a test's descriptors are its own.
class CFrischZuBeginn : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo& /*info*/) override {
    NMeldungen::vfnMeldungenZuruecksetzen();
    NAusgabe::vfnDateiAbgleichZuruecksetzen();
    NAusgabe::vfnAusgabeArtZuruecksetzen();
  }
};

// Tests keep their scratch files under ::testing::TempDir() by fixed names;
// a folder of this process's own keeps two test runs on one machine (shards,
// or two checkouts) from writing each other's files. A death test's child
// re-runs the binary and inherits the folder. Empty when the caller chose
// a folder through TEST_TMPDIR.
std::string stfnEigenerOrdner() {
  const char* kpcGesetzt = std::getenv("TEST_TMPDIR");
  if (kpcGesetzt != nullptr && kpcGesetzt[0] != '\0') return std::string();
  char acVorlage[] = "/tmp/velqor-tests.XXXXXX";
  if (mkdtemp(acVorlage) == nullptr) return std::string();
  setenv("TEST_TMPDIR", (std::string(acVorlage) + "/").c_str(), 1);
  return acVorlage;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string stOrdner = stfnEigenerOrdner();
  ::testing::InitGoogleTest(&argc, argv);
  // Death tests fork; "threadsafe" re-executes the binary so each child starts clean.
  ::testing::GTEST_FLAG(death_test_style) = "threadsafe";
  NStart::vfnStartup();
  ::testing::UnitTest::GetInstance()->listeners().Append(new CFrischZuBeginn);
  const int iErgebnis = RUN_ALL_TESTS();
  std::error_code ec;
  if (!stOrdner.empty()) std::filesystem::remove_all(stOrdner, ec);
  return iErgebnis;
}
