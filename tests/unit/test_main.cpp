#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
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

// The folder goes when this process ends, however it ends. main removes
// it on its way out; a time limit (CTest's, or that of a shard) kills the
// test's whole tree of processes at once, and a crash or an exit from
// within a test never gets there. So a guard outside that tree (a
// grandchild in a session of its own, whose parent has gone) holds
// nothing of the test's but the reading end of a pipe whose writing end
// this process and its children hold: once all of them are gone, it
// removes the folder, if it is still the one made.
void vfnWaechterStarten(const std::string& stOrdner) {
  struct stat sOrdner;
  int aiRohr[2];
  if (::stat(stOrdner.c_str(), &sOrdner) != 0 || ::pipe2(aiRohr, O_CLOEXEC) != 0) return;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::setsid();
    if (::fork() != 0) ::_exit(0);
    const int iNichts = ::open("/dev/null", O_RDWR);
    for (int iFd = 0; iFd < 3; ++iFd) ::dup2(iNichts, iFd);
    if (aiRohr[0] != 3) {
      ::dup2(aiRohr[0], 3);
    }
    ::syscall(SYS_close_range, 4u, ~0u, 0u);
    char c;
    while (::read(3, &c, 1) != 0 && errno == EINTR) {
    }
    struct stat sJetzt;
    std::error_code ec;
    if (::stat(stOrdner.c_str(), &sJetzt) == 0 && sJetzt.st_dev == sOrdner.st_dev && sJetzt.st_ino == sOrdner.st_ino)
      std::filesystem::remove_all(stOrdner, ec);
    ::_exit(0);
  }
  ::close(aiRohr[0]);
  if (pid > 0) ::waitpid(pid, nullptr, 0);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string stOrdner = stfnEigenerOrdner();
  if (!stOrdner.empty()) vfnWaechterStarten(stOrdner);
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
