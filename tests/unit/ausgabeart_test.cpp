#include "files/ausgabeart.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "test_dateien.h"

namespace {

class AusgabeArt : public ::testing::Test {
 protected:
  std::string stOrdner;  // with a trailing "/"
  int iFd = -1;          // a file of the folder, open for appending

  void SetUp() override {
    stOrdner = ::testing::TempDir() + "velqor_ausgabeart_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name() + "/";
    vfnOrdnerEntfernen(stOrdner);
    ::mkdir(stOrdner.c_str(), 0755);
    iFd = ::open((stOrdner + "offen.txt").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    NAusgabe::vfnAusgabeArtZuruecksetzen();
  }
  void TearDown() override {
    if (iFd >= 0) ::close(iFd);
    NAusgabe::vfnAusgabeArtZuruecksetzen();
    vfnOrdnerEntfernen(stOrdner);
  }
  std::string stfnInhalt(const std::string& stName) const {
    std::ifstream ein(stOrdner + stName, std::ios::binary);
    std::ostringstream aus;
    aus << ein.rdbuf();
    return aus.str();
  }
};

// Every name that leads to an open descriptor of the process is that
// descriptor; anything else is a device or pipe, or a file (existing or
// not), and a number that no descriptor has is no descriptor.
TEST_F(AusgabeArt, ANameIsADescriptorADeviceOrAFile) {
  const std::string stNummer = std::to_string(iFd);
  ::symlink(("/dev/fd/" + stNummer).c_str(), (stOrdner + "zum_deskriptor").c_str());
  ::symlink("/dev/stdout", (stOrdner + "zur_ausgabe").c_str());
  ::mkfifo((stOrdner + "pipe").c_str(), 0644);
  std::ofstream(stOrdner + "datei") << "x\n";
  struct SFall {
    std::string stPfad;
    NAusgabe::EAusgabeArt eArt;
    int iFd;
  };
  const std::vector<SFall> faelle = {
      {"/dev/stdout", NAusgabe::eArtDeskriptor, 1},
      {"/dev/stderr", NAusgabe::eArtDeskriptor, 2},
      {"/dev/fd/" + stNummer, NAusgabe::eArtDeskriptor, iFd},
      {"/proc/self/fd/" + stNummer, NAusgabe::eArtDeskriptor, iFd},
      {stOrdner + "zum_deskriptor", NAusgabe::eArtDeskriptor, iFd},
      {stOrdner + "zur_ausgabe", NAusgabe::eArtDeskriptor, 1},
      {"/dev/fd/987654", NAusgabe::eArtDatei, -1},
      {"/dev/null", NAusgabe::eArtGeraet, -1},
      {stOrdner + "pipe", NAusgabe::eArtGeraet, -1},
      {stOrdner + "datei", NAusgabe::eArtDatei, -1},
      {stOrdner + "fehlt", NAusgabe::eArtDatei, -1},
      {stOrdner + "123", NAusgabe::eArtDatei, -1},
  };
  for (const SFall& fall : faelle) {
    const NAusgabe::SAusgabeArt art = NAusgabe::sfnAusgabeArt(fall.stPfad);
    EXPECT_EQ(art.eArt, fall.eArt) << fall.stPfad;
    EXPECT_EQ(art.iFd, fall.iFd) << fall.stPfad;
  }
}

// The file of a descriptor is written on where the descriptor stands: a
// file opened for appending keeps what it held.
TEST_F(AusgabeArt, ACollectingBufferWritesIntoTheDescriptorWhenComplete) {
  ASSERT_TRUE(NAusgabe::bfnGanzSchreiben(iFd, "earlier\n", 8));
  NAusgabe::CDeskriptorPuffer puffer(iFd, true);
  std::ostream aus(&puffer);
  aus << std::string(100000, 'a') << "\n" << std::flush;
  EXPECT_EQ(stfnInhalt("offen.txt"), "earlier\n") << "written before the file was complete";
  EXPECT_TRUE(puffer.bmfAbschliessen());
  EXPECT_EQ(stfnInhalt("offen.txt"), "earlier\n" + std::string(100000, 'a') + "\n");
}

TEST_F(AusgabeArt, APassingBufferWritesAtEverySync) {
  NAusgabe::CDeskriptorPuffer puffer(iFd, false);
  std::ostream aus(&puffer);
  aus << "line\n";
  EXPECT_EQ(stfnInhalt("offen.txt"), "");
  aus << std::flush;
  EXPECT_EQ(stfnInhalt("offen.txt"), "line\n");
  EXPECT_TRUE(puffer.bmfAbschliessen());
}

// A descriptor that takes no byte: the text is lost, and every later write
// fails too.
TEST_F(AusgabeArt, AFailedWriteIsReportedAndStays) {
  const int iVoll = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(iVoll, 0);
  for (const bool bSammeln : {true, false}) {
    NAusgabe::CDeskriptorPuffer puffer(iVoll, bSammeln);
    std::ostream aus(&puffer);
    aus << "text\n" << std::flush;
    EXPECT_EQ(aus.good(), bSammeln) << "collecting: " << bSammeln;
    EXPECT_FALSE(puffer.bmfAbschliessen()) << "collecting: " << bSammeln;
    aus.clear();
    aus << "more\n" << std::flush;
    EXPECT_FALSE(aus.good()) << "collecting: " << bSammeln;
  }
  ::close(iVoll);
}

// A regular file that takes only part of the text (its size limit) is cut
// back to where the text began; what it held before stays.
TEST_F(AusgabeArt, APartlyWrittenTextIsCutBack) {
  ASSERT_TRUE(NAusgabe::bfnGanzSchreiben(iFd, "earlier\n", 8));
  struct rlimit sVorher;
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &sVorher), 0);
  void (*pfnVorher)(int) = ::signal(SIGXFSZ, SIG_IGN);
  struct rlimit sGrenze = sVorher;
  sGrenze.rlim_cur = 100;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &sGrenze), 0);
  const std::string stText(1000, 'b');
  const bool bGanz = NAusgabe::bfnGanzSchreiben(iFd, stText.data(), stText.size());
  ::setrlimit(RLIMIT_FSIZE, &sVorher);
  ::signal(SIGXFSZ, pfnVorher);
  EXPECT_FALSE(bGanz);
  EXPECT_EQ(stfnInhalt("offen.txt"), "earlier\n");
}

}  // namespace
