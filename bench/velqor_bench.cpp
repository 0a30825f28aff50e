// Compile-speed benchmark: generates programs of several shapes and sizes,
// compiles each one several times with the velqor binary (and, when given,
// with an older binary for comparison) and prints per program the median
// time, the peak memory, and per shape the growth of the time for a tenfold
// size. With an older binary it also says whether both wrote the same
// object file.
//
//   velqor_bench [--runs N] [--timeout S] [--only SHAPE] [--keep DIR] VELQOR [OLDER_VELQOR]
//
// Each run is a fresh process in a directory of its own; time is wall-clock
// time from start to exit, peak memory the child's maximum resident set.
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iomanip>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// ---- Programs ----

// The constant part of every program: the statements go between.
std::string stfnProgramm(const std::string& stAnweisungen) {
  return "[Zarvo]\n" + stAnweisungen + "[Output]\nprog.zarvo\n";
}

// Objects made by the predefined statements of every program.
constexpr long klGrundObjekte = 528;

// Realistic statements: group addresses, declarations, operators, if/else
// blocks with bus writes, time and conversion calls. One unit makes 56
// objects; its group addresses are its own.
std::string stfnEinheit(long i) {
  const std::string n = std::to_string(i);
  const std::string h = std::to_string((i / 256) % 32);
  const std::string u = std::to_string(i % 256);
  auto ga = [&](int iMitte, const char* kstTyp) { return "'" + h + "/" + std::to_string(iMitte) + "/" + u + "'" + kstTyp; };
  std::string s;
  s += "licht" + n + " = " + ga(0, "b01") + "\n";
  s += "taster" + n + " = " + ga(1, "b01") + "\n";
  s += "dimm" + n + " = " + ga(2, "u08") + "\n";
  s += "ist" + n + " = " + ga(3, "f16") + "\n";
  s += "soll" + n + " = 20u08 + " + std::to_string(i % 7) + "u08\n";
  s += "nacht" + n + " = hour() >= 22u08 or hour() < 6u08\n";
  s += "stufe" + n + " = 0u08\n";
  s += "if change(taster" + n + ") then licht" + n + " = !licht" + n + " endif\n";
  s += "if nacht" + n + " and ist" + n + " < 18f16 then write(" + ga(4, "u08") + ", dimm" + n + " + 10u08) else write(" +
       ga(4, "u08") + ", 0u08) endif\n";
  s += "mittel" + n + " = (dimm" + n + " + soll" + n + ") / 2u08\n";
  s += "if mittel" + n + " > soll" + n + " then stufe" + n + " = mittel" + n + " - soll" + n + " endif\n";
  s += "alarm" + n + " = ist" + n + " > 30f16 and !nacht" + n + "\n";
  s += "if alarm" + n + " then write(" + ga(5, "b01") + ", 1b01) endif\n";
  s += "text" + n + " = convert(mittel" + n + ", $$c14)\n";
  s += "grenze" + n + " = max(dimm" + n + ", soll" + n + ")\n";
  return s;
}

std::string stfnRealistisch(long lObjekte) {
  std::string s;
  for (long i = 0; i < std::max(1L, (lObjekte - klGrundObjekte) / 56); ++i) s += stfnEinheit(i);
  return stfnProgramm(s);
}

// A chain of statements, each using the one before: two objects each.
std::string stfnKette(long lObjekte) {
  std::string s = "a0 = 1u08\n";
  for (long i = 1; i < (lObjekte - klGrundObjekte) / 2; ++i)
    s += "a" + std::to_string(i) + " = a" + std::to_string(i - 1) + " + 1u08\n";
  return stfnProgramm(s);
}

// One variable read by every other statement: two objects each.
std::string stfnFaecher(long lObjekte) {
  std::string s = "c = 1u08\n";
  for (long i = 1; i < (lObjekte - klGrundObjekte) / 2; ++i) s += "f" + std::to_string(i) + " = c * 2u08\n";
  return stfnProgramm(s);
}

// Many if/else blocks: seven objects per block with its declaration.
std::string stfnIfElse(long lObjekte) {
  std::string s;
  for (long i = 0; i < (lObjekte - klGrundObjekte) / 7; ++i) {
    const std::string n = std::to_string(i);
    s += "e" + n + " = 0u08\n";
    s += "if e" + n + " > 5u08 then e" + n + " = 1u08 else e" + n + " = 2u08 endif\n";
  }
  return stfnProgramm(s);
}

// One long expression «s = v + v + ...» of about lBytes bytes.
std::string stfnAusdruck(long lBytes) {
  std::string s = "v = 1u08\ns = v";
  while (static_cast<long>(s.size()) < lBytes) s += " + v";
  return stfnProgramm(s + "\n");
}

// One line of «;»-separated declarations of about lBytes bytes.
std::string stfnZeile(long lBytes) {
  std::string s;
  for (long i = 0; static_cast<long>(s.size()) < lBytes; ++i) {
    char ac[64];
    std::snprintf(ac, sizeof ac, "status_of_the_room_light_%06ld = 1u08; ", i);
    s += ac;
  }
  return stfnProgramm(s + "x = 1u08\n");
}

// Parentheses nested lTiefe deep around one name.
std::string stfnKlammern(long lTiefe) {
  return stfnProgramm("v = 1u08\ns = " + std::string(static_cast<std::size_t>(lTiefe), '(') + "v + 1u08" +
                      std::string(static_cast<std::size_t>(lTiefe), ')') + "\n");
}

// if statements nested lTiefe deep in one statement.
std::string stfnIfs(long lTiefe) {
  std::string s = "v = 1u08\nw = 0u08\n";
  for (long i = 0; i < lTiefe; ++i) s += "if v > 0u08 then ";
  s += "w = 1u08";
  for (long i = 0; i < lTiefe; ++i) s += " endif";
  return stfnProgramm(s + "\n");
}

// A sum of lTerme terms.
std::string stfnSumme(long lTerme) {
  std::string s = "v = 1u08\ns = v";
  for (long i = 1; i < lTerme; ++i) s += "+v";
  return stfnProgramm(s + "\n");
}

struct SFall {
  std::string stForm;   // shape
  std::string stGroesse;  // size as shown
  long lWert;           // size as the generator takes it
  std::function<std::string(long)> fErzeuge;
  long lVergleich;      // the row ten times smaller in the same shape, 0: none
};

std::vector<SFall> vcfnFaelle() {
  std::vector<SFall> vc;
  auto dazu = [&](const std::string& f, const std::string& g, long w, std::function<std::string(long)> e, long l) {
    vc.push_back(SFall{f, g, w, e, l});
  };
  dazu("realistic", "1,000 obj", 1000, stfnRealistisch, 0);
  dazu("realistic", "6,500 obj", 6500, stfnRealistisch, 0);
  dazu("realistic", "10,000 obj", 10000, stfnRealistisch, 1000);
  dazu("realistic", "65,000 obj", 65000, stfnRealistisch, 6500);
  dazu("chain", "6,500 obj", 6500, stfnKette, 0);
  dazu("chain", "65,000 obj", 65000, stfnKette, 6500);
  dazu("fan-out", "6,500 obj", 6500, stfnFaecher, 0);
  dazu("fan-out", "65,000 obj", 65000, stfnFaecher, 6500);
  dazu("if/else", "6,500 obj", 6500, stfnIfElse, 0);
  dazu("if/else", "65,000 obj", 65000, stfnIfElse, 6500);
  dazu("expression", "3.2 KB", 3200, stfnAusdruck, 0);
  dazu("expression", "32 KB", 32000, stfnAusdruck, 3200);
  dazu("expression", "128 KB", 128000, stfnAusdruck, 0);
  dazu("line", "100 KB", 100000, stfnZeile, 0);
  dazu("line", "1 MB", 1000000, stfnZeile, 100000);
  dazu("parentheses", "100 deep", 100, stfnKlammern, 0);
  dazu("nested if", "100 deep", 100, stfnIfs, 0);
  dazu("parentheses", "100,000 deep", 100000, stfnKlammern, 0);
  dazu("nested if", "100,000 deep", 100000, stfnIfs, 0);
  dazu("sum", "100,000 terms", 100000, stfnSumme, 0);
  return vc;
}

// ---- Runs ----

struct SLauf {
  double dSekunden = 0;
  long lSpitzeKB = 0;
  int iStatus = 0;       // exit status, 128 + signal, -1 timed out
  std::string stKonsole;
};

// The compiler runs as the grandchild of the benchmark: the child is the
// benchmark itself started anew as a small launcher ("--launch"), which
// starts the compiler, waits for it and reports status, time and peak
// memory. Peak memory is the high-water mark of a process and its forks, so
// the compiler must not be forked from the benchmark that holds the
// generated programs and results.
int ifnStarter(const std::string& stVerzeichnis, double dZeitlimit, const std::string& stVelqor) {
  const std::string stKonsole = stVerzeichnis + "/console.txt";
  const auto tStart = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid < 0) return 2;
  if (pid == 0) {
    if (chdir(stVerzeichnis.c_str()) != 0) _exit(126);
    const int fd = open(stKonsole.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) _exit(126);
    dup2(fd, 1);
    dup2(fd, 2);
    const int iNull = open("/dev/null", O_RDONLY);
    if (iNull >= 0) dup2(iNull, 0);
    execl(stVelqor.c_str(), stVelqor.c_str(), "-c", "program.vq", static_cast<char*>(nullptr));
    _exit(127);
  }
  int iStatus = 0;
  struct rusage nutzung {};
  bool bAbgebrochen = false;
  for (;;) {
    const pid_t r = wait4(pid, &iStatus, WNOHANG, &nutzung);
    if (r == pid) break;
    if (std::chrono::duration<double>(std::chrono::steady_clock::now() - tStart).count() > dZeitlimit) {
      kill(pid, SIGKILL);
      wait4(pid, &iStatus, 0, &nutzung);
      bAbgebrochen = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  const double dSekunden = std::chrono::duration<double>(std::chrono::steady_clock::now() - tStart).count();
  int iErgebnis = 0;
  if (bAbgebrochen) {
    iErgebnis = -1;
  } else if (WIFEXITED(iStatus)) {
    iErgebnis = WEXITSTATUS(iStatus);
  } else {
    iErgebnis = 128 + WTERMSIG(iStatus);
  }
  std::printf("%d %ld %.6f\n", iErgebnis, static_cast<long>(nutzung.ru_maxrss), dSekunden);
  return 0;
}

std::string stfnSelbst;  // path of this program, for the launcher

SLauf sfnStarte(const std::string& stVelqor, const std::string& stVerzeichnis, double dZeitlimit) {
  SLauf lauf;
  int aiRohr[2];
  if (pipe(aiRohr) != 0) {
    std::perror("pipe");
    std::exit(2);
  }
  const std::string stZeit = std::to_string(dZeitlimit);
  const pid_t pid = fork();
  if (pid < 0) {
    std::perror("fork");
    std::exit(2);
  }
  if (pid == 0) {
    close(aiRohr[0]);
    dup2(aiRohr[1], 1);
    execl(stfnSelbst.c_str(), stfnSelbst.c_str(), "--launch", stVerzeichnis.c_str(), stZeit.c_str(), stVelqor.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  close(aiRohr[1]);
  std::string stAntwort;
  char ac[256];
  ssize_t n = 0;
  while ((n = read(aiRohr[0], ac, sizeof ac)) > 0) stAntwort.append(ac, static_cast<std::size_t>(n));
  close(aiRohr[0]);
  int iStatus = 0;
  waitpid(pid, &iStatus, 0);
  std::istringstream is(stAntwort);
  if (!(is >> lauf.iStatus >> lauf.lSpitzeKB >> lauf.dSekunden)) {
    std::cerr << "velqor_bench: the launcher failed\n";
    std::exit(2);
  }
  std::ifstream in(stVerzeichnis + "/console.txt", std::ios::binary);
  std::ostringstream os;
  os << in.rdbuf();
  lauf.stKonsole = os.str();
  return lauf;
}

std::string stfnLies(const std::string& stPfad) {
  std::ifstream in(stPfad, std::ios::binary);
  if (!in) return std::string("\x01(missing)");
  std::ostringstream os;
  os << in.rdbuf();
  return os.str();
}

void vfnSchreibe(const std::string& stPfad, const std::string& stText) {
  std::ofstream out(stPfad, std::ios::binary);
  out << stText;
}

// The object count of the usage table ("Summe |  N"), -1 when none.
long lfnObjekte(const std::string& stKonsole) {
  const std::size_t u = stKonsole.rfind("Summe |");
  if (u == std::string::npos) return -1;
  return std::strtol(stKonsole.c_str() + u + 7, nullptr, 10);
}

double dfnMedian(std::vector<double> vc) {
  std::sort(vc.begin(), vc.end());
  if (vc.empty()) return 0;
  return vc.size() % 2 == 1 ? vc[vc.size() / 2] : (vc[vc.size() / 2 - 1] + vc[vc.size() / 2]) / 2;
}

struct SMessung {
  bool bDa = false;
  double dMedian = 0;
  long lSpitzeKB = 0;
  int iStatus = 0;
  long lObjekte = -1;
  std::string stObjektdatei;  // only until it has been compared
};

std::string stfnZeit(const SMessung& m) {
  if (!m.bDa) return "";
  std::ostringstream os;
  if (m.iStatus == -1) {
    os << "> " << std::fixed << std::setprecision(0) << m.dMedian << " s";
  } else {
    os << std::fixed << std::setprecision(3) << m.dMedian << " s";
  }
  return os.str();
}

std::string stfnStatus(const SMessung& m) {
  if (!m.bDa) return "";
  if (m.iStatus == -1) return "timeout";
  if (m.iStatus > 128) return "signal " + std::to_string(m.iStatus - 128);
  return std::to_string(m.iStatus);
}

std::string stfnMB(const SMessung& m) {
  if (!m.bDa) return "";
  std::ostringstream os;
  os << std::fixed << std::setprecision(1) << m.lSpitzeKB / 1024.0 << " MB";
  return os.str();
}

SMessung sfnMiss(const std::string& stVelqor, const std::string& stVerzeichnis, const std::string& stProgramm, int iLaeufe,
                 double dZeitlimit) {
  SMessung m;
  m.bDa = true;
  mkdir(stVerzeichnis.c_str(), 0755);
  vfnSchreibe(stVerzeichnis + "/program.vq", stProgramm);
  std::vector<double> vcZeiten;
  for (int i = 0; i < iLaeufe; ++i) {
    const SLauf lauf = sfnStarte(stVelqor, stVerzeichnis, dZeitlimit);
    vcZeiten.push_back(lauf.dSekunden);
    m.lSpitzeKB = std::max(m.lSpitzeKB, lauf.lSpitzeKB);
    if (i == 0) {
      m.iStatus = lauf.iStatus;
      m.lObjekte = lfnObjekte(lauf.stKonsole);
      m.stObjektdatei = stfnLies(stVerzeichnis + "/prog.zarvo");
    }
    // A run that failed to finish is not repeated.
    if (lauf.iStatus == -1 || lauf.dSekunden > 20) break;
  }
  m.dMedian = dfnMedian(vcZeiten);
  return m;
}

std::string stfnSpalte(const std::string& st, std::size_t uBreite, bool bRechts = true) {
  if (st.size() >= uBreite) return st;
  return bRechts ? std::string(uBreite - st.size(), ' ') + st : st + std::string(uBreite - st.size(), ' ');
}

[[noreturn]] void vfnGebrauch() {
  std::cerr << "usage: velqor_bench [--runs N] [--timeout S] [--only SHAPE] [--keep DIR] VELQOR [OLDER_VELQOR]\n";
  std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::string(argv[1]) == "--launch") return ifnStarter(argv[2], std::atof(argv[3]), argv[4]);
  {
    char* pSelbst = realpath("/proc/self/exe", nullptr);
    if (pSelbst == nullptr) {
      std::perror("/proc/self/exe");
      return 2;
    }
    stfnSelbst = pSelbst;
    std::free(pSelbst);
  }
  int iLaeufe = 5;
  double dZeitlimit = 120;
  std::string stNur, stBehalten;
  std::vector<std::string> vcBinaer;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if ((a == "--runs" || a == "--timeout" || a == "--only" || a == "--keep") && i + 1 >= argc) vfnGebrauch();
    if (a == "--runs") {
      iLaeufe = std::max(1, std::atoi(argv[++i]));
    } else if (a == "--timeout") {
      dZeitlimit = std::atof(argv[++i]);
    } else if (a == "--only") {
      stNur = argv[++i];
    } else if (a == "--keep") {
      stBehalten = argv[++i];
    } else if (!a.empty() && a[0] == '-') {
      vfnGebrauch();
    } else {
      vcBinaer.push_back(a);
    }
  }
  if (vcBinaer.empty() || vcBinaer.size() > 2) vfnGebrauch();
  for (std::string& st : vcBinaer) {
    char* pVoll = realpath(st.c_str(), nullptr);
    if (pVoll == nullptr) {
      std::cerr << "velqor_bench: " << st << " not found\n";
      return 2;
    }
    st = pVoll;
    std::free(pVoll);
  }
  const bool bVergleich = vcBinaer.size() == 2;

  std::string stWurzel = stBehalten;
  if (stWurzel.empty()) {
    char acVorlage[] = "/tmp/velqor_bench.XXXXXX";
    if (mkdtemp(acVorlage) == nullptr) {
      std::perror("mkdtemp");
      return 2;
    }
    stWurzel = acVorlage;
  } else {
    mkdir(stWurzel.c_str(), 0755);
  }

  std::cout << "velqor_bench: " << iLaeufe << " runs per program, median wall-clock time, peak resident memory\n";
  std::cout << "  new: " << vcBinaer[0] << "\n";
  if (bVergleich) std::cout << "  old: " << vcBinaer[1] << "\n";
  std::cout << "\n";
  std::cout << stfnSpalte("shape", 12, false) << stfnSpalte("size", 15) << stfnSpalte("objects", 9)
            << stfnSpalte("status", 10) << stfnSpalte("time", 11) << stfnSpalte("memory", 10)
            << stfnSpalte("x10 growth", 11);
  if (bVergleich) {
    std::cout << " |" << stfnSpalte("old status", 11) << stfnSpalte("old time", 11) << stfnSpalte("old memory", 11)
              << stfnSpalte("x10 growth", 11) << stfnSpalte("speed-up", 10) << stfnSpalte("same file", 10);
  }
  std::cout << "\n" << std::flush;

  std::map<std::pair<std::string, long>, std::pair<SMessung, SMessung>> mpErgebnis;
  int iNr = 0;
  for (const SFall& fall : vcfnFaelle()) {
    if (!stNur.empty() && fall.stForm != stNur) continue;
    const std::string stProgramm = fall.fErzeuge(fall.lWert);
    const std::string stVerzeichnis = stWurzel + "/" + std::to_string(++iNr);
    mkdir(stVerzeichnis.c_str(), 0755);
    SMessung neu = sfnMiss(vcBinaer[0], stVerzeichnis + "/new", stProgramm, iLaeufe, dZeitlimit);
    SMessung alt;
    if (bVergleich) alt = sfnMiss(vcBinaer[1], stVerzeichnis + "/old", stProgramm, iLaeufe, dZeitlimit);
    const bool bGleich = neu.stObjektdatei == alt.stObjektdatei;
    neu.stObjektdatei.clear();
    alt.stObjektdatei.clear();
    mpErgebnis[{fall.stForm, fall.lWert}] = {neu, alt};

    auto wachstum = [&](bool bAlt) -> std::string {
      if (fall.lVergleich == 0) return "";
      const auto it = mpErgebnis.find({fall.stForm, fall.lVergleich});
      if (it == mpErgebnis.end()) return "";
      const SMessung& klein = bAlt ? it->second.second : it->second.first;
      const SMessung& gross = bAlt ? alt : neu;
      if (klein.iStatus != 0 || gross.iStatus != 0 || klein.dMedian <= 0) return "";
      std::ostringstream os;
      os << std::fixed << std::setprecision(1) << gross.dMedian / klein.dMedian << "x";
      return os.str();
    };
    std::cout << stfnSpalte(fall.stForm, 12, false) << stfnSpalte(fall.stGroesse, 15)
              << stfnSpalte(neu.lObjekte >= 0 ? std::to_string(neu.lObjekte) : "-", 9) << stfnSpalte(stfnStatus(neu), 10)
              << stfnSpalte(stfnZeit(neu), 11) << stfnSpalte(stfnMB(neu), 10) << stfnSpalte(wachstum(false), 11);
    if (bVergleich) {
      std::string stSchneller, stGleich;
      if (neu.dMedian > 0 && alt.iStatus != -1) {
        std::ostringstream os;
        os << std::fixed << std::setprecision(1) << alt.dMedian / neu.dMedian << "x";
        stSchneller = os.str();
      } else if (alt.iStatus == -1) {
        stSchneller = "> " + std::to_string(static_cast<long>(alt.dMedian / std::max(neu.dMedian, 1e-3))) + "x";
      }
      if (neu.iStatus == 0 && alt.iStatus == 0) stGleich = bGleich ? "yes" : "NO";
      std::cout << " |" << stfnSpalte(stfnStatus(alt), 11) << stfnSpalte(stfnZeit(alt), 11)
                << stfnSpalte(stfnMB(alt), 11) << stfnSpalte(wachstum(true), 11) << stfnSpalte(stSchneller, 10)
                << stfnSpalte(stGleich, 10);
    }
    std::cout << "\n" << std::flush;
  }
  if (stBehalten.empty()) {
    const std::string stBefehl = "rm -rf '" + stWurzel + "'";
    if (std::system(stBefehl.c_str()) != 0) std::cerr << "velqor_bench: could not remove " << stWurzel << "\n";
  } else {
    std::cout << "\nprograms and outputs kept in " << stWurzel << "\n";
  }
  return 0;
}
