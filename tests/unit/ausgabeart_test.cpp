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

#include "ausgelassen.h"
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

// Another process of the user running, whose descriptor folder any user
// may read (unlike that of a process of another user, such as pid 1): a
// child that waits until it is let go, holding standard input.
class CAndererProzess {
 public:
  CAndererProzess() {
    if (::pipe2(aiRohr_, O_CLOEXEC) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(aiRohr_[1]);
      char c;
      while (::read(aiRohr_[0], &c, 1) < 0 && errno == EINTR) {
      }
      ::_exit(0);
    }
    ::close(aiRohr_[0]);
  }
  ~CAndererProzess() {
    ::close(aiRohr_[1]);
    if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
  }
  CAndererProzess(const CAndererProzess&) = delete;
  CAndererProzess& operator=(const CAndererProzess&) = delete;
  pid_t pid() const { return pid_; }

 private:
  int aiRohr_[2] = {-1, -1};
  pid_t pid_ = -1;
};

// Every name that leads to a descriptor the caller gave is that
// descriptor; anything else is a device or pipe, or a file (existing or
// not), and the name of a number that no descriptor has names nothing.
// Every spelling of a descriptor folder counts, the thread's and the
// task's too, and so does another process's folder, whose descriptors are
// none of the run's. A way goes on from a folder descriptor the caller
// gave, by the same rules, into another process's descriptor folder too.
TEST_F(AusgabeArt, ANameIsADescriptorADeviceOrAFile) {
  const std::string stNummer = std::to_string(iFd);
  const std::string stPid = std::to_string(static_cast<long>(::getpid()));
  const std::string stTid = std::to_string(static_cast<long>(::syscall(SYS_gettid)));
  const int iOrdnerFd = ::open(stOrdner.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(iOrdnerFd, 0);
  // Another process's descriptor folder, also given as a folder descriptor.
  const CAndererProzess anderer;
  ASSERT_GT(anderer.pid(), 0);
  const std::string stAnderer = std::to_string(static_cast<long>(anderer.pid()));
  const int iAndererFd = ::open(("/proc/" + stAnderer + "/fd").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(iAndererFd, 0);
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
      {"/proc/" + stAnderer + "/fd/0", NAusgabe::eArtNichtAnlegbar, -1},
      {"/proc/" + stAnderer + "/task/" + stAnderer + "/fd/0", NAusgabe::eArtNichtAnlegbar, -1},
      {"/dev/fd/987654/neu.txt", NAusgabe::eArtNichtAnlegbar, -1},
      {"/dev/fd/" + std::to_string(iOrdnerFd) + "/neu.txt", NAusgabe::eArtDatei, -1},
      {"/dev/fd/" + std::to_string(iOrdnerFd) + "/../" + stOrdner.substr(stOrdner.rfind('/', stOrdner.size() - 2) + 1) +
           "pipe",
       NAusgabe::eArtGeraet, -1},
      {"/dev/fd/" + std::to_string(iOrdnerFd) + "/zum_deskriptor", NAusgabe::eArtDeskriptor, iFd},
      {"/dev/fd/" + std::to_string(iAndererFd) + "/0", NAusgabe::eArtNichtAnlegbar, -1},
      {"/dev/fd/" + std::to_string(iAndererFd) + "/987654", NAusgabe::eArtNichtAnlegbar, -1},
      {"/dev/null", NAusgabe::eArtGeraet, -1},
      {stOrdner + "pipe", NAusgabe::eArtGeraet, -1},
      {stOrdner + "datei", NAusgabe::eArtDatei, -1},
      {stOrdner + "fehlt", NAusgabe::eArtDatei, -1},
      {stOrdner + "123", NAusgabe::eArtDatei, -1},
  };
  for (const SFall& fall : faelle) {
    const NAusgabe::SAusgabeOrt ort = NAusgabe::sfnAusgabeOrt(fall.stPfad);
    EXPECT_EQ(ort.eArt, fall.eArt) << fall.stPfad;
    EXPECT_EQ(ort.iFd, fall.iFd) << fall.stPfad;
  }
  ::close(iOrdnerFd);
  ::close(iAndererFd);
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
    EXPECT_EQ(NAusgabe::sfnAusgabeOrt(stPfad).eArt, NAusgabe::eArtNichtAnlegbar) << stPfad;
  }
  const std::string stFrueher = "/dev/fd/" + std::to_string(iFd);
  EXPECT_EQ(NAusgabe::sfnAusgabeOrt(stFrueher).eArt, NAusgabe::eArtDeskriptor);
  EXPECT_EQ(NAusgabe::sfnAusgabeOrt(stOrdner + "offen.txt").eArt, NAusgabe::eArtDatei);
  ::close(iSpaeter);
}

// Makes a link or a FIFO of another user (only root may change its owner).
void vfnFremd(const std::string& stName, uid_t uBesitzer) {
  ASSERT_EQ(::lchown(stName.c_str(), uBesitzer, uBesitzer), 0) << stName;
}
void vfnVerknuepfung(const std::string& stZiel, const std::string& stName, uid_t uBesitzer) {
  ASSERT_EQ(::symlink(stZiel.c_str(), stName.c_str()), 0) << stName;
  vfnFremd(stName, uBesitzer);
}
void vfnPipe(const std::string& stName, uid_t uBesitzer) {
  ASSERT_EQ(::mkfifo(stName.c_str(), 0666), 0) << stName;
  vfnFremd(stName, uBesitzer);
}
// A regular file of mode 666 that holds "kept\n".
void vfnDatei(const std::string& stName, uid_t uBesitzer) {
  std::ofstream(stName) << "kept\n";
  ::chmod(stName.c_str(), 0666);
  vfnFremd(stName, uBesitzer);
}

constexpr uid_t kuFremd = 65534;     // the user who plants links, FIFOs and files
constexpr uid_t kuBesitzer = 65533;  // the owner of the shared folder

// In a folder that is sticky and writable by others, a link is followed
// only where it belongs to the user running or to the folder's owner, on
// every step of the way, also on a way that goes on from a folder
// descriptor the caller gave; so is a FIFO opened there, and a regular file
// written or replaced. Elsewhere every link is followed, every FIFO opened
// and every file written. Each walk looks anew: a link planted after an
// earlier walk of the same name is not followed.
TEST_F(AusgabeArt, ALinkOrFifoPlantedByAnotherUserIsNotFollowed) {
  if (::geteuid() != 0) GTEST_SKIP() << "links of other users need root";
  const std::string stGeteilt = stOrdner + "geteilt/";
  const std::string stPrivat = stOrdner + "privat/";
  ::mkdir(stGeteilt.c_str(), 0777);
  ::chmod(stGeteilt.c_str(), 01777);
  ASSERT_EQ(::chown(stGeteilt.c_str(), kuBesitzer, kuBesitzer), 0);
  ::mkdir(stPrivat.c_str(), 0755);
  std::ofstream(stPrivat + "opfer.txt") << "victim\n";
  EXPECT_EQ(NAusgabe::sfnAusgabeOrt(stGeteilt + "spaet.zarvo").eArt, NAusgabe::eArtDatei);
  vfnVerknuepfung(stPrivat + "opfer.txt", stGeteilt + "spaet.zarvo", kuFremd);
  vfnVerknuepfung(stPrivat + "opfer.txt", stGeteilt + "fremd.zarvo", kuFremd);
  vfnVerknuepfung(stPrivat + "opfer.txt", stGeteilt + "eigen.zarvo", 0);
  vfnVerknuepfung(stPrivat + "opfer.txt", stGeteilt + "besitzer.zarvo", kuBesitzer);
  vfnVerknuepfung(stPrivat, stGeteilt + "fremder_ordner", kuFremd);
  vfnVerknuepfung(stGeteilt + "fremd.zarvo", stPrivat + "ueber_fremd.zarvo", 0);
  vfnVerknuepfung(stGeteilt + "besitzer.zarvo", stPrivat + "ueber_besitzer.zarvo", kuFremd);
  vfnVerknuepfung("/dev/fd/" + std::to_string(iFd), stGeteilt + "fremd_zum_deskriptor", kuFremd);
  vfnPipe(stGeteilt + "fremd.fifo", kuFremd);
  vfnPipe(stGeteilt + "eigen.fifo", 0);
  vfnPipe(stGeteilt + "besitzer.fifo", kuBesitzer);
  vfnVerknuepfung(stGeteilt + "fremd.fifo", stPrivat + "zur_fremden_pipe", 0);
  vfnDatei(stGeteilt + "fremd.txt", kuFremd);
  vfnDatei(stGeteilt + "eigen.txt", 0);
  vfnDatei(stGeteilt + "besitzer.txt", kuBesitzer);
  vfnVerknuepfung(stGeteilt + "fremd.txt", stPrivat + "zur_fremden_datei", 0);
  // The shared folder and the private one, given as folder descriptors.
  const int iGeteiltFd = ::open(stGeteilt.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const int iPrivatFd = ::open(stPrivat.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(iGeteiltFd, 0);
  ASSERT_GE(iPrivatFd, 0);
  const std::string stGeteiltFd = "/dev/fd/" + std::to_string(iGeteiltFd) + "/";
  const std::string stPrivatFd = "/dev/fd/" + std::to_string(iPrivatFd) + "/";
  struct SFall {
    std::string stPfad;
    NAusgabe::EAusgabeArt eArt;
  };
  const std::vector<SFall> faelle = {
      {stGeteilt + "spaet.zarvo", NAusgabe::eArtNichtAnlegbar},
      {stGeteilt + "fremd.zarvo", NAusgabe::eArtNichtAnlegbar},
      {stGeteilt + "fremder_ordner/opfer.txt", NAusgabe::eArtNichtAnlegbar},
      {stGeteilt + "fremder_ordner/neu.zarvo", NAusgabe::eArtNichtAnlegbar},
      {stPrivat + "ueber_fremd.zarvo", NAusgabe::eArtNichtAnlegbar},
      {stGeteilt + "fremd_zum_deskriptor", NAusgabe::eArtNichtAnlegbar},
      {stGeteilt + "fremd.fifo", NAusgabe::eArtNichtAnlegbar},
      {stPrivat + "zur_fremden_pipe", NAusgabe::eArtNichtAnlegbar},
      {stGeteiltFd + "fremd.zarvo", NAusgabe::eArtNichtAnlegbar},
      {stGeteiltFd + "fremd.fifo", NAusgabe::eArtNichtAnlegbar},
      {stPrivatFd + "../geteilt/fremd.zarvo", NAusgabe::eArtNichtAnlegbar},
      {stGeteilt + "fremd.txt", NAusgabe::eArtNichtAnlegbar},
      {stPrivat + "zur_fremden_datei", NAusgabe::eArtNichtAnlegbar},
      {stGeteiltFd + "fremd.txt", NAusgabe::eArtNichtAnlegbar},
      {stGeteilt + "eigen.txt", NAusgabe::eArtDatei},
      {stGeteilt + "besitzer.txt", NAusgabe::eArtDatei},
      {stGeteilt + "eigen.zarvo", NAusgabe::eArtDatei},
      {stGeteilt + "besitzer.zarvo", NAusgabe::eArtDatei},
      {stPrivat + "ueber_besitzer.zarvo", NAusgabe::eArtDatei},
      {stGeteilt + "neu.zarvo", NAusgabe::eArtDatei},
      {stGeteiltFd + "eigen.zarvo", NAusgabe::eArtDatei},
      {stPrivatFd + "opfer.txt", NAusgabe::eArtDatei},
      {stGeteilt + "eigen.fifo", NAusgabe::eArtGeraet},
      {stGeteilt + "besitzer.fifo", NAusgabe::eArtGeraet},
  };
  for (const SFall& fall : faelle) EXPECT_EQ(NAusgabe::sfnAusgabeOrt(fall.stPfad).eArt, fall.eArt) << fall.stPfad;
  ::close(iGeteiltFd);
  ::close(iPrivatFd);
  // A file refused is still known as what it is.
  const NAusgabe::SAusgabeOrt fremd = NAusgabe::sfnAusgabeOrt(stGeteilt + "fremd.txt");
  EXPECT_TRUE(fremd.bVorhanden && S_ISREG(fremd.sInfo.st_mode));
  // Without the sticky bit, or not writable by others, the folder's links
  // are followed, its FIFOs opened and its files written, whoever made them.
  for (const mode_t uModus : {0777, 01775}) {
    ::chmod(stGeteilt.c_str(), uModus);
    EXPECT_EQ(NAusgabe::sfnAusgabeOrt(stGeteilt + "fremd.zarvo").eArt, NAusgabe::eArtDatei) << std::oct << uModus;
    EXPECT_EQ(NAusgabe::sfnAusgabeOrt(stGeteilt + "fremd.fifo").eArt, NAusgabe::eArtGeraet) << std::oct << uModus;
    EXPECT_EQ(NAusgabe::sfnAusgabeOrt(stGeteilt + "fremd.txt").eArt, NAusgabe::eArtDatei) << std::oct << uModus;
  }
}

// What the walk found is opened where it found it, never through a link,
// and checked again: a FIFO or a file that another user put in its place
// since, in a sticky folder open to others, is not opened, nor is anything
// else than the walk found; the user's own is, and so is the folder
// owner's. A FIFO is the one the walk found: one put in its place, or at
// a name where the walk found nothing, is not opened (nor waited on), and
// neither is the FIFO found once it is gone from its name. The --streamout log (opened to create or empty) is emptied only
// once it has been checked: a file that is refused keeps every byte.
TEST_F(AusgabeArt, WhatIsOpenedAtAPlaceIsCheckedAgain) {
  const bool bRoot = ::geteuid() == 0;
  const std::string stGeteilt = stOrdner + "geteilt/";
  ::mkdir(stGeteilt.c_str(), 0777);
  ::chmod(stGeteilt.c_str(), 01777);
  if (bRoot) {
    ASSERT_EQ(::chown(stGeteilt.c_str(), kuBesitzer, kuBesitzer), 0);
  }
  std::ofstream(stOrdner + "opfer.txt") << "victim\n";
  constexpr int kiGeraet = O_WRONLY;                    // as a device or pipe is opened
  constexpr int kiLog = O_WRONLY | O_CREAT | O_TRUNC;   // as the log is opened
  struct SFall {
    const char* name;
    bool bNurRoot;                                // another user's file or FIFO needs root
    int iFlags;
    NAusgabe::EAusgabeArt eGang;                 // what the walk finds
    void (*vorher)(const std::string& stName);   // what stands at the name when the walk looks
    void (*danach)(const std::string& stName);   // what is put there between the walk and the open
    bool bOffen;                                  // opened (and, as the log, emptied)
  };
  const auto vfnNichts = [](const std::string&) {};
  const auto vfnEigenePipe = [](const std::string& st) { vfnPipe(st, ::geteuid()); };
  const auto vfnEigeneDatei = [](const std::string& st) { vfnDatei(st, ::geteuid()); };
  // In place of what stands at the name: a file, or a FIFO, of the user's.
  const auto vfnEigeneDateiStatt = [](const std::string& st) {
    ::unlink(st.c_str());
    vfnDatei(st, ::geteuid());
  };
  const auto vfnEigenePipeStatt = [](const std::string& st) {
    ::unlink(st.c_str());
    vfnPipe(st, ::geteuid());
  };
  const std::vector<SFall> faelle = {
      {"the user's FIFO", false, kiGeraet, NAusgabe::eArtGeraet, vfnEigenePipe, vfnNichts, true},
      {"another user's FIFO in its place", true, kiGeraet, NAusgabe::eArtGeraet, vfnEigenePipe,
       [](const std::string& st) {
         ::unlink(st.c_str());
         vfnPipe(st, kuFremd);
       },
       false},
      {"a link in its place", false, kiGeraet, NAusgabe::eArtGeraet, vfnEigenePipe,
       [](const std::string& st) {
         ::unlink(st.c_str());
         ::symlink("../opfer.txt", st.c_str());
       },
       false},
      {"a file in place of the FIFO", false, kiGeraet, NAusgabe::eArtGeraet, vfnEigenePipe, vfnEigeneDateiStatt, false},
      {"another FIFO of the user's in its place", false, kiGeraet, NAusgabe::eArtGeraet, vfnEigenePipe,
       vfnEigenePipeStatt, false},
      {"the FIFO gone from its name", false, kiGeraet, NAusgabe::eArtGeraet, vfnEigenePipe,
       [](const std::string& st) { ::unlink(st.c_str()); }, false},
      {"a FIFO where the log's walk found nothing", false, kiLog, NAusgabe::eArtDatei, vfnNichts, vfnEigenePipe,
       false},
      {"the user's own log", false, kiLog, NAusgabe::eArtDatei, vfnEigeneDatei, vfnNichts, true},
      {"nothing there, the log is new", false, kiLog, NAusgabe::eArtDatei, vfnNichts, vfnNichts, true},
      {"a file in place of the FIFO the log's walk found", false, kiLog, NAusgabe::eArtGeraet, vfnEigenePipe,
       vfnEigeneDateiStatt, false},
      {"another file in place of the log the walk found", false, kiLog, NAusgabe::eArtDatei, vfnEigeneDatei,
       [](const std::string& st) {
         // Made while the first is there, so that it is another file.
         vfnDatei(st + ".neu", ::geteuid());
         ::rename((st + ".neu").c_str(), st.c_str());
       },
       false},
      {"another user's file where the log's walk found nothing", true, kiLog, NAusgabe::eArtDatei, vfnNichts,
       [](const std::string& st) { vfnDatei(st, kuFremd); }, false},
      {"the folder owner's file where the log's walk found nothing", true, kiLog, NAusgabe::eArtDatei, vfnNichts,
       [](const std::string& st) { vfnDatei(st, kuBesitzer); }, true},
  };
  for (const SFall& f : faelle) {
    if (f.bNurRoot && !bRoot) {
      vfnZeileAusgelassen(f.name, "another user's file or FIFO needs root");
      continue;
    }
    SCOPED_TRACE(f.name);
    const std::string stName = stGeteilt + "ort";
    ::unlink(stName.c_str());
    f.vorher(stName);
    const NAusgabe::SAusgabeOrt ort = NAusgabe::sfnAusgabeOrt(stName);
    ASSERT_EQ(ort.eArt, f.eGang);
    ASSERT_TRUE(ort.bmfBeschreibbar());
    f.danach(stName);
    // A reader, so that the opening of a FIFO has no reader to wait for.
    const int iLeser = ::open(stName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    const int iFd = NAusgabe::ifnAmOrtOeffnen(ort, f.iFlags);
    EXPECT_EQ(iFd >= 0, f.bOffen);
    if (iFd >= 0) ::close(iFd);
    if (iLeser >= 0) ::close(iLeser);
    struct stat sInfo;
    if (::lstat(stName.c_str(), &sInfo) == 0 && S_ISREG(sInfo.st_mode)) {
      EXPECT_EQ(stfnInhalt("geteilt/ort"), f.bOffen && f.iFlags == kiLog ? "" : "kept\n");
    }
  }
  EXPECT_EQ(stfnInhalt("opfer.txt"), "victim\n");
}

// A working folder deeper than the system lets a path text be is walked
// all the same: a link there that leads to a descriptor is that
// descriptor, and a link that another user planted in a shared folder
// there is not followed. The folders are made and removed by their names
// in the one above, as no path text reaches them.
TEST_F(AusgabeArt, AWorkingFolderOfAnyDepthIsWalked) {
  const int iOben = ::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(iOben, 0);
  const std::string stTief(200, 't');
  std::vector<int> vcOrdner{::open(stOrdner.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)};
  for (int i = 0; i < 25; ++i) {
    ASSERT_EQ(::mkdirat(vcOrdner.back(), stTief.c_str(), 0755), 0);
    vcOrdner.push_back(::openat(vcOrdner.back(), stTief.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  }
  ASSERT_EQ(::fchdir(vcOrdner.back()), 0);
  ASSERT_EQ(::symlink(("/dev/fd/" + std::to_string(iFd)).c_str(), "zum_deskriptor"), 0);
  ::mkdir("geteilt", 01777);
  ::chmod("geteilt", 01777);
  std::ofstream("opfer.txt") << "victim\n";
  struct SFall {
    std::string stPfad;
    NAusgabe::EAusgabeArt eArt;
    bool bNurRoot;
  };
  const std::vector<SFall> faelle = {
      {"zum_deskriptor", NAusgabe::eArtDeskriptor, false},
      {"./geteilt/../zum_deskriptor", NAusgabe::eArtDeskriptor, false},
      {"geteilt/neu.zarvo", NAusgabe::eArtDatei, false},
      {"geteilt/fremd.zarvo", NAusgabe::eArtNichtAnlegbar, true},
  };
  const bool bRoot = ::geteuid() == 0;
  if (bRoot) vfnVerknuepfung("../opfer.txt", "geteilt/fremd.zarvo", kuFremd);
  for (const SFall& fall : faelle) {
    if (fall.bNurRoot && !bRoot) {
      vfnZeileAusgelassen(fall.stPfad, "a link of another user needs root");
      continue;
    }
    EXPECT_EQ(NAusgabe::sfnAusgabeOrt(fall.stPfad).eArt, fall.eArt) << fall.stPfad;
  }
  for (const char* pName : {"geteilt/fremd.zarvo", "zum_deskriptor", "opfer.txt"}) ::unlink(pName);
  ::rmdir("geteilt");
  ASSERT_EQ(::fchdir(iOben), 0);
  for (std::size_t i = vcOrdner.size() - 1; i > 0; --i) {
    EXPECT_EQ(::unlinkat(vcOrdner[i - 1], stTief.c_str(), AT_REMOVEDIR), 0);
    ::close(vcOrdner[i]);
  }
  ::close(vcOrdner[0]);
  ::close(iOben);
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
