#include "files/ausgabeart.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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

// Every name that leads to a descriptor the caller gave is that
// descriptor; anything else is a device or pipe, or a file (existing or
// not), and the name of a number that no descriptor has names nothing.
// Every spelling of a descriptor folder counts, the thread's and the
// task's too, and so does another process's folder, whose descriptors are
// none of the run's.
TEST_F(AusgabeArt, ANameIsADescriptorADeviceOrAFile) {
  const std::string stNummer = std::to_string(iFd);
  const std::string stPid = std::to_string(static_cast<long>(::getpid()));
  const std::string stTid = std::to_string(static_cast<long>(::syscall(SYS_gettid)));
  const int iOrdnerFd = ::open(stOrdner.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(iOrdnerFd, 0);
  ::symlink(("/dev/fd/" + stNummer).c_str(), (stOrdner + "zum_deskriptor").c_str());
  ::symlink(("/proc/thread-self/fd/" + stNummer).c_str(), (stOrdner + "zum_faden").c_str());
  ::symlink("/dev/stdout", (stOrdner + "zur_ausgabe").c_str());
  ::symlink("/proc/self/task", (stOrdner + "aufgaben").c_str());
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
      {"/proc/" + stPid + "/fd/" + stNummer, NAusgabe::eArtDeskriptor, iFd},
      {"/proc/thread-self/fd/" + stNummer, NAusgabe::eArtDeskriptor, iFd},
      {"/proc/self/task/" + stTid + "/fd/" + stNummer, NAusgabe::eArtDeskriptor, iFd},
      {"/proc/" + stPid + "/task/" + stTid + "/fd/" + stNummer, NAusgabe::eArtDeskriptor, iFd},
      {"/proc/self/fd/../fd/./" + stNummer, NAusgabe::eArtDeskriptor, iFd},
      {"/dev//fd/" + stNummer, NAusgabe::eArtDeskriptor, iFd},
      {stOrdner + "aufgaben/" + stTid + "/fd/" + stNummer, NAusgabe::eArtDeskriptor, iFd},
      {stOrdner + "zum_deskriptor", NAusgabe::eArtDeskriptor, iFd},
      {stOrdner + "zum_faden", NAusgabe::eArtDeskriptor, iFd},
      {stOrdner + "zur_ausgabe", NAusgabe::eArtDeskriptor, 1},
      {"/dev/fd/987654", NAusgabe::eArtNichtAnlegbar, -1},
      {"/proc/thread-self/fd/987654", NAusgabe::eArtNichtAnlegbar, -1},
      {"/proc/" + std::to_string(static_cast<long>(::getppid())) + "/fd/0", NAusgabe::eArtNichtAnlegbar, -1},
      {"/proc/1/task/1/fd/0", NAusgabe::eArtNichtAnlegbar, -1},
      {"/dev/fd/987654/neu.txt", NAusgabe::eArtNichtAnlegbar, -1},
      {"/dev/fd/" + std::to_string(iOrdnerFd) + "/neu.txt", NAusgabe::eArtDatei, -1},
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
  ::close(iOrdnerFd);
}

// A descriptor that was not open when the descriptors were noted (one the
// run opened itself: a temporary file, a held pipe, the log) is no
// descriptor a name may stand for, by whatever name; those noted stay.
TEST_F(AusgabeArt, ADescriptorOpenedAfterTheStartNamesNothing) {
  NAusgabe::vfnDeskriptorenMerken();
  const int iSpaeter = ::open((stOrdner + "spaeter.txt").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  ASSERT_GE(iSpaeter, 0);
  const std::string stSpaeter = std::to_string(iSpaeter);
  ::symlink(("/proc/self/fd/" + stSpaeter).c_str(), (stOrdner + "zum_spaeteren").c_str());
  for (const std::string& stPfad : {"/dev/fd/" + stSpaeter, "/proc/self/fd/" + stSpaeter, stOrdner + "zum_spaeteren"}) {
    EXPECT_EQ(NAusgabe::sfnAusgabeArt(stPfad).eArt, NAusgabe::eArtNichtAnlegbar) << stPfad;
    EXPECT_TRUE(NAusgabe::bfnNichtAnlegbar(stPfad)) << stPfad;
  }
  const std::string stFrueher = "/dev/fd/" + std::to_string(iFd);
  EXPECT_EQ(NAusgabe::sfnAusgabeArt(stFrueher).eArt, NAusgabe::eArtDeskriptor);
  EXPECT_FALSE(NAusgabe::bfnNichtAnlegbar(stFrueher));
  EXPECT_FALSE(NAusgabe::bfnNichtAnlegbar(stOrdner + "offen.txt"));
  ::close(iSpaeter);
}

// In a folder that is sticky and writable by others, a link is followed
// only where it belongs to the user running or to the folder's owner, on
// every step of the way; elsewhere every link is followed. The links of
// other users are made by changing their owner, which only root may do.
TEST_F(AusgabeArt, ALinkPlantedByAnotherUserIsNotFollowed) {
  if (::geteuid() != 0) GTEST_SKIP() << "links of other users need root";
  constexpr uid_t kuFremd = 65534;   // the user who plants the links
  constexpr uid_t kuBesitzer = 65533;  // the owner of the shared folder
  const std::string stGeteilt = stOrdner + "geteilt/";
  const std::string stPrivat = stOrdner + "privat/";
  ::mkdir(stGeteilt.c_str(), 0777);
  ::chmod(stGeteilt.c_str(), 01777);
  ASSERT_EQ(::chown(stGeteilt.c_str(), kuBesitzer, kuBesitzer), 0);
  ::mkdir(stPrivat.c_str(), 0755);
  std::ofstream(stPrivat + "opfer.txt") << "victim\n";
  const auto vfnVerknuepfung = [](const std::string& stZiel, const std::string& stName, uid_t uBesitzer) {
    ASSERT_EQ(::symlink(stZiel.c_str(), stName.c_str()), 0) << stName;
    ASSERT_EQ(::lchown(stName.c_str(), uBesitzer, uBesitzer), 0) << stName;
  };
  vfnVerknuepfung(stPrivat + "opfer.txt", stGeteilt + "fremd.zarvo", kuFremd);
  vfnVerknuepfung(stPrivat + "opfer.txt", stGeteilt + "eigen.zarvo", 0);
  vfnVerknuepfung(stPrivat + "opfer.txt", stGeteilt + "besitzer.zarvo", kuBesitzer);
  vfnVerknuepfung(stPrivat, stGeteilt + "fremder_ordner", kuFremd);
  vfnVerknuepfung(stGeteilt + "fremd.zarvo", stPrivat + "ueber_fremd.zarvo", 0);
  vfnVerknuepfung(stGeteilt + "besitzer.zarvo", stPrivat + "ueber_besitzer.zarvo", kuFremd);
  vfnVerknuepfung("/dev/fd/" + std::to_string(iFd), stGeteilt + "fremd_zum_deskriptor", kuFremd);
  struct SFall {
    std::string stPfad;
    bool bNichtAnlegbar;
  };
  const std::vector<SFall> faelle = {
      {stGeteilt + "fremd.zarvo", true},
      {stGeteilt + "fremder_ordner/opfer.txt", true},
      {stGeteilt + "fremder_ordner/neu.zarvo", true},
      {stPrivat + "ueber_fremd.zarvo", true},
      {stGeteilt + "fremd_zum_deskriptor", true},
      {stGeteilt + "eigen.zarvo", false},
      {stGeteilt + "besitzer.zarvo", false},
      {stPrivat + "ueber_besitzer.zarvo", false},
      {stGeteilt + "neu.zarvo", false},
  };
  for (const SFall& fall : faelle) {
    EXPECT_EQ(NAusgabe::bfnNichtAnlegbar(fall.stPfad), fall.bNichtAnlegbar) << fall.stPfad;
    EXPECT_EQ(NAusgabe::sfnAusgabeArt(fall.stPfad).eArt == NAusgabe::eArtNichtAnlegbar, fall.bNichtAnlegbar)
        << fall.stPfad;
  }
  // Without the sticky bit, or not writable by others, the folder's links
  // are followed whoever made them.
  for (const mode_t uModus : {0777, 01775}) {
    NAusgabe::vfnAusgabeArtZuruecksetzen();
    ::chmod(stGeteilt.c_str(), uModus);
    EXPECT_FALSE(NAusgabe::bfnNichtAnlegbar(stGeteilt + "fremd.zarvo")) << std::oct << uModus;
  }
}

// A console number that the caller closed is held by /dev/null, exactly
// that number, whatever else is closed: standard input's number, the
// lowest free one, stays free, and no file of the run opens on the
// console's. Each case runs in a child, whose descriptors it may close.
TEST_F(AusgabeArt, AClosedConsoleNumberIsHeldWhateverElseIsClosed) {
  const std::vector<std::vector<int>> faelle = {{1}, {2}, {1, 2}, {0, 1}, {0, 2}, {0, 1, 2}};
  for (const std::vector<int>& vcGeschlossen : faelle) {
    const pid_t iKind = ::fork();
    ASSERT_GE(iKind, 0);
    if (iKind == 0) {
      for (int iFd : vcGeschlossen) ::close(iFd);
      NAusgabe::vfnAusgabeArtZuruecksetzen();
      NAusgabe::vfnDeskriptorenMerken();
      const auto bfnGeschlossen = [&](int iFd) {
        return std::find(vcGeschlossen.begin(), vcGeschlossen.end(), iFd) != vcGeschlossen.end();
      };
      int iFehler = 0;
      for (int iFd : {1, 2}) {
        struct stat sInfo;
        if (bfnGeschlossen(iFd) &&
            (::fstat(iFd, &sInfo) != 0 || !S_ISCHR(sInfo.st_mode) || NAusgabe::bfnSchreibbar(iFd)))
          iFehler |= 1 << iFd;
      }
      if ((::fcntl(0, F_GETFD) == -1) != bfnGeschlossen(0)) iFehler |= 1;
      ::_exit(iFehler);
    }
    int iStatus = 0;
    ASSERT_EQ(::waitpid(iKind, &iStatus, 0), iKind);
    ASSERT_TRUE(WIFEXITED(iStatus));
    EXPECT_EQ(WEXITSTATUS(iStatus), 0) << "closed " << ::testing::PrintToString(vcGeschlossen)
                                       << " (bit n: descriptor n wrong)";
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

// The size limit of the process lets a regular file take only part of a
// text: the first write is cut short at the limit, the next one fails.
// While the limit holds, the signal that a write past it raises calls
// pfnDazwischen, as another writer of the file would come in there.
class CGroessenGrenze {
 public:
  explicit CGroessenGrenze(rlim_t uGrenze, void (*pfnDazwischen)(int) = nullptr) {
    ::getrlimit(RLIMIT_FSIZE, &sVorher_);
    struct sigaction sAktion {};
    sAktion.sa_handler = pfnDazwischen != nullptr ? pfnDazwischen : SIG_IGN;
    ::sigaction(SIGXFSZ, &sAktion, &sSignalVorher_);
    struct rlimit sGrenze = sVorher_;
    sGrenze.rlim_cur = uGrenze;
    bGesetzt_ = ::setrlimit(RLIMIT_FSIZE, &sGrenze) == 0;
  }
  ~CGroessenGrenze() {
    ::setrlimit(RLIMIT_FSIZE, &sVorher_);
    ::sigaction(SIGXFSZ, &sSignalVorher_, nullptr);
  }
  bool bmfGesetzt() const { return bGesetzt_; }

 private:
  struct rlimit sVorher_;
  struct sigaction sSignalVorher_;
  bool bGesetzt_ = false;
};

// Another writer of the file, appending one line when the run's write
// meets the limit (in the handler of the limit's signal).
std::string stAndererPfad;
void vfnAndererSchreibt(int /*iSignal*/) {
  struct rlimit sGrenze;
  ::getrlimit(RLIMIT_FSIZE, &sGrenze);
  const rlim_t uVorher = sGrenze.rlim_cur;
  sGrenze.rlim_cur = RLIM_INFINITY;
  ::setrlimit(RLIMIT_FSIZE, &sGrenze);
  const int iAnderer = ::open(stAndererPfad.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  if (iAnderer >= 0) {
    (void)::write(iAnderer, "other\n", 6);
    ::close(iAnderer);
  }
  sGrenze.rlim_cur = uVorher;
  ::setrlimit(RLIMIT_FSIZE, &sGrenze);
}

// A regular file that takes only part of the text is cut back to where the
// text began; what it held before stays. Where another writer's line
// came after the run's bytes, nothing is cut: only the run's own bytes
// may be taken back, and they no longer end the file.
TEST_F(AusgabeArt, APartlyWrittenTextIsCutBackOnlyWhereItEndsTheFile) {
  struct SFall {
    const char* pcName;
    void (*pfnDazwischen)(int);
    bool bZurueck;
  };
  const SFall faelle[] = {{"alone", nullptr, true}, {"another writer", &vfnAndererSchreibt, false}};
  const std::string stText(1000, 'b');
  for (const SFall& fall : faelle) {
    ASSERT_EQ(::ftruncate(iFd, 0), 0);
    ASSERT_TRUE(NAusgabe::bfnGanzSchreiben(iFd, "earlier\n", 8));
    stAndererPfad = stOrdner + "offen.txt";
    bool bGanz = true;
    {
      CGroessenGrenze grenze(100, fall.pfnDazwischen);
      ASSERT_TRUE(grenze.bmfGesetzt());
      bGanz = NAusgabe::bfnGanzSchreiben(iFd, stText.data(), stText.size());
    }
    EXPECT_FALSE(bGanz) << fall.pcName;
    const std::string stInhalt = stfnInhalt("offen.txt");
    if (fall.bZurueck)
      EXPECT_EQ(stInhalt, "earlier\n") << fall.pcName;
    else
      EXPECT_EQ(stInhalt, "earlier\n" + std::string(92, 'b') + "other\n") << fall.pcName;
  }
}

// A whole file written into a regular file behind a descriptor a second
// time replaces the first writing, as the file named by its path would be
// replaced; only the run's own bytes go, so a writing that another
// writer's line followed stays. A pipe gets every writing.
TEST_F(AusgabeArt, AFileWrittenAgainIntoADescriptorReplacesTheRunsOwnBytes) {
  struct SFall {
    const char* pcName;
    int iFlags;
    bool bAndererDazwischen;
    const char* pcErwartet;
  };
  const SFall faelle[] = {
      {"opened for writing", O_WRONLY | O_TRUNC, false, "second\n"},
      {"opened for appending", O_WRONLY | O_APPEND, false, "earlier\nsecond\n"},
      {"another writer after the first", O_WRONLY | O_APPEND, true, "earlier\nfirst\nother\nsecond\n"},
  };
  for (const SFall& fall : faelle) {
    NAusgabe::vfnAusgabeArtZuruecksetzen();
    std::ofstream(stOrdner + "tabelle.txt", std::ios::binary) << "earlier\n";
    const int iTabelle = ::open((stOrdner + "tabelle.txt").c_str(), fall.iFlags | O_CLOEXEC);
    ASSERT_GE(iTabelle, 0);
    EXPECT_TRUE(NAusgabe::bfnDateiSchreiben(iTabelle, "first\n", 6)) << fall.pcName;
    if (fall.bAndererDazwischen) std::ofstream(stOrdner + "tabelle.txt", std::ios::app) << "other\n";
    EXPECT_TRUE(NAusgabe::bfnDateiSchreiben(iTabelle, "second\n", 7)) << fall.pcName;
    ::close(iTabelle);
    EXPECT_EQ(stfnInhalt("tabelle.txt"), fall.pcErwartet) << fall.pcName;
  }
  int aiPipe[2];
  ASSERT_EQ(::pipe(aiPipe), 0);
  EXPECT_TRUE(NAusgabe::bfnDateiSchreiben(aiPipe[1], "first\n", 6));
  EXPECT_TRUE(NAusgabe::bfnDateiSchreiben(aiPipe[1], "second\n", 7));
  ::close(aiPipe[1]);
  char acGelesen[64] = {};
  EXPECT_EQ(::read(aiPipe[0], acGelesen, sizeof acGelesen), 13);
  EXPECT_EQ(std::string(acGelesen), "first\nsecond\n");
  ::close(aiPipe[0]);
}

}  // namespace
