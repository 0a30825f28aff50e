// Message object, English catalogues and the error frames.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "diagnostics/catalogue_rows.h"
#include "diagnostics/konsole.h"
#include "diagnostics/messages.h"
#include "base/options.h"
#include "files/signale.h"
#include "lauf_ende_helfer.h"

namespace {

using NMeldungen::CMeldungen;
using NMeldungen::cMsg;
using NMeldungen::SMeldung;

using FAccessor = std::string (CMeldungen::*)(const std::string&);

// Sends the console into a string while it lives.
class CKonsoleAbfangen {
 public:
  CKonsoleAbfangen() : pAlt_(std::cout.rdbuf(gText_.rdbuf())) {}
  ~CKonsoleAbfangen() { std::cout.rdbuf(pAlt_); }
  std::string stmfText() const { return gText_.str(); }

 private:
  std::ostringstream gText_;
  std::streambuf* pAlt_;
};

// Every test starts German with the program name set, and leaves the
// message object as it found it.
class Diagnose : public ::testing::Test {
 protected:
  void SetUp() override {
    NMeldungen::vfnMeldungenZuruecksetzen();
    sOptions.stProgramm = "Velqor";
  }
  void TearDown() override {
    NMeldungen::vfnMeldungenZuruecksetzen();
    NBasis::vfnOptionenZuruecksetzen();
  }
  static void vfnEnglisch() { NMeldungen::ifnInitMeldungen("usa"); }
};

// ---------------------------------------------------------------------------
// Running a function that ends the process.
//
// The function runs in a forked child whose console is redirected to a file
// exactly as --streamout does it (own buffer saved in sOptions.pCoutBuf). The
// parent waits, then reads the file. At process end the child appends a
// marker when the console has its own buffer back, which the error exit must
// ensure before the redirect file is destroyed. The error stream goes into
// the same file, so a message sent there would show in the compared text.
// ---------------------------------------------------------------------------

const char* const kstZurueck = "<console restored>";

struct SKindErgebnis {
  bool bBeendet = false;  // ended through exit (not by a signal)
  int iStatus = -1;
  std::string stAusgabe;
};

std::string gstKindPfad;
std::streambuf* gpKonsole = nullptr;
std::streambuf* gpFehlerStrom = nullptr;

// What the driver registers when it redirects the console.
void vfnKonsoleZurueck() {
  if (sOptions.pCoutBuf == nullptr) return;
  std::cout.rdbuf(sOptions.pCoutBuf);
  sOptions.pCoutBuf = nullptr;
}

void vfnPruefeKonsoleBeimEnde() {
  std::cerr.rdbuf(gpFehlerStrom);
  if (std::cout.rdbuf() != gpKonsole) return;
  if (std::FILE* f = std::fopen(gstKindPfad.c_str(), "ab")) {
    std::fputs(kstZurueck, f);
    std::fclose(f);
  }
}

SKindErgebnis sfnImKind(const std::function<void()>& fn) {
  std::string stVorlage = ::testing::TempDir() + "velqor_diag_XXXXXX";
  std::vector<char> vcPfad(stVorlage.begin(), stVorlage.end());
  vcPfad.push_back('\0');
  const int fd = mkstemp(vcPfad.data());
  EXPECT_GE(fd, 0);
  if (fd < 0) return {};
  close(fd);
  gstKindPfad = vcPfad.data();

  std::cout.flush();
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    static std::ofstream datei(gstKindPfad, std::ios::out | std::ios::trunc | std::ios::binary);
    gpKonsole = std::cout.rdbuf();
    gpFehlerStrom = std::cerr.rdbuf(datei.rdbuf());
    std::atexit(vfnPruefeKonsoleBeimEnde);
    sOptions.pCoutBuf = gpKonsole;
    NMeldungen::vfnBeimEnde(NMeldungen::eEndeNachSchlusszeile, &vfnKonsoleZurueck);
    std::cout.rdbuf(datei.rdbuf());
    fn();
    // The function came back: report it with a status no error uses.
    std::cout.flush();
    std::cout.rdbuf(gpKonsole);
    std::cerr.rdbuf(gpFehlerStrom);
    _exit(250);
  }
  SKindErgebnis erg;
  int iWait = 0;
  EXPECT_EQ(waitpid(pid, &iWait, 0), pid);
  erg.bBeendet = WIFEXITED(iWait);
  if (erg.bBeendet) erg.iStatus = WEXITSTATUS(iWait);
  std::ifstream ein(gstKindPfad, std::ios::binary);
  erg.stAusgabe.assign(std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>());
  std::remove(gstKindPfad.c_str());
  return erg;
}

// ---------------------------------------------------------------------------
// Catalogue sizes and loading
// ---------------------------------------------------------------------------

struct SGroesse {
  int iKatalog;
  std::size_t uZeilen;     // rows of its own table
  std::size_t uSchluessel; // distinct keys in its entry after loading it
};

TEST_F(Diagnose, EveryCatalogueLoadsItsRowsAndDistinctKeys) {
  const SGroesse kaFaelle[] = {
      {0, 1, 1}, {1, 71, 70}, {2, 39, 47}, {3, 9, 9}, {4, 47, 46}, {5, 20, 19}, {6, 30, 30}, {7, 18, 18},
  };
  for (const SGroesse& f : kaFaelle) {
    SCOPED_TRACE(f.iKatalog);
    EXPECT_EQ(NMeldungenIntern::kaKataloge[f.iKatalog].uAnzahl, f.uZeilen);
    std::vector<SMeldung> vc;
    EXPECT_EQ(NMeldungen::ifnGetUSAErrors(vc, f.iKatalog), 1);
    ASSERT_EQ(vc.size(), 8u);
    EXPECT_EQ(vc[f.iKatalog].mpText.size(), f.uSchluessel);
    // A second load assigns the same rows again.
    EXPECT_EQ(NMeldungen::ifnGetUSAErrors(vc, f.iKatalog), 1);
    EXPECT_EQ(vc[f.iKatalog].mpText.size(), f.uSchluessel);
  }
}

TEST_F(Diagnose, UserCatalogueCarriesTheFileRowsButNotTheOtherWayRound) {
  std::vector<SMeldung> vc(3);
  ASSERT_EQ(NMeldungen::ifnGetUSAErrors(vc, 2), 1);
  EXPECT_TRUE(vc[3].mpText.empty());
  const NMeldungenIntern::SKatalogTabelle& datei = NMeldungenIntern::kaKataloge[3];
  for (std::size_t i = 0; i < datei.uAnzahl; ++i) {
    const auto it = vc[2].mpText.find(datei.pZeilen[i].stDeutsch);
    ASSERT_NE(it, vc[2].mpText.end()) << datei.pZeilen[i].stDeutsch;
    EXPECT_EQ(it->second, datei.pZeilen[i].stEnglisch);
  }
  for (int n = 0; n < 8; ++n) {
    if (n != 2) {
      EXPECT_TRUE(vc[n].mpText.empty()) << n;
    }
  }
}

TEST_F(Diagnose, LoaderOutsideTheEightCatalogues) {
  struct SFall {
    int n;
    std::size_t uVorher;
    int iErgebnis;
    const char* stAusgabe;
  };
  const SFall kaFaelle[] = {
      {8, 0, 0, ""},
      {8, 11, 0, ""},
      {-1, 5, 0, ""},
      {9, 0, -1, "\nInternal error: No iCatalog-id9\n Please report this bug\n"},
      {12, 10, -1, "\nInternal error: No iCatalog-id12\n Please report this bug\n"},
  };
  for (const SFall& f : kaFaelle) {
    SCOPED_TRACE(f.n);
    std::vector<SMeldung> vc(f.uVorher);
    int iErgebnis = 0;
    std::string stAusgabe;
    {
      CKonsoleAbfangen k;
      iErgebnis = NMeldungen::ifnGetUSAErrors(vc, f.n);
      stAusgabe = k.stmfText();
    }
    EXPECT_EQ(iErgebnis, f.iErgebnis);
    EXPECT_EQ(stAusgabe, f.stAusgabe);
    ASSERT_EQ(vc.size(), 8u);
    for (const SMeldung& s : vc) EXPECT_TRUE(s.mpText.empty());
  }
}

// ---------------------------------------------------------------------------
// Language choice
// ---------------------------------------------------------------------------

TEST_F(Diagnose, OnlyTheThreeEnglishValuesSwitchTheLanguage) {
  struct SFall {
    const char* stWert;
    bool bEnglisch;
  };
  const SFall kaFaelle[] = {
      {"usa", true}, {"en_us", true}, {"en_gb", true}, {"de", false},  {"en", false},
      {"USA", false}, {"english", false}, {"", false},  {"usa ", false},
  };
  for (const SFall& f : kaFaelle) {
    SCOPED_TRACE(f.stWert);
    NMeldungen::vfnMeldungenZuruecksetzen();
    std::string stAusgabe;
    {
      CKonsoleAbfangen k;
      EXPECT_EQ(NMeldungen::ifnInitMeldungen(f.stWert), 1);
      stAusgabe = k.stmfText();
    }
    EXPECT_EQ(stAusgabe, "");
    EXPECT_EQ(cMsg.stSprache, f.bEnglisch ? f.stWert : "");
    EXPECT_EQ(cMsg.vcKataloge.size(), f.bEnglisch ? 8u : 0u);
  }
}

TEST_F(Diagnose, GermanModeReturnsEveryTextUnchangedAndSilently) {
  const FAccessor kaAccessoren[] = {
      &CMeldungen::stmfGrammatik, &CMeldungen::stmfSyntax,    &CMeldungen::stmfUser,
      &CMeldungen::stmfDatei,     &CMeldungen::stmfLaufzeit,  &CMeldungen::stmfMakro,
      &CMeldungen::stmfWebServer, &CMeldungen::stmfProfiler,
  };
  const char* const kaTexte[] = {" in Zeile [", "Syntax-Fehler", "\n!! Anwendungsfehler !!\n",
                                 "Kein Eintrag in irgendeinem Katalog", "", "Makro genieriert ungültigen Code"};
  CKonsoleAbfangen k;
  for (FAccessor acc : kaAccessoren)
    for (const char* text : kaTexte) EXPECT_EQ((cMsg.*acc)(text), text);
  // The index is not even looked at in German mode.
  EXPECT_EQ(cMsg.stmfHoleMeldung(42, "Datei: "), "Datei: ");
  EXPECT_EQ(k.stmfText(), "");
}

// ---------------------------------------------------------------------------
// English lookups
// ---------------------------------------------------------------------------

struct SUebersetzung {
  FAccessor acc;
  const char* stDeutsch;
  const char* stEnglisch;
};

TEST_F(Diagnose, EnglishRowsAreFoundThroughTheirOwnAccessor) {
  vfnEnglisch();
  const SUebersetzung kaFaelle[] = {
      {&CMeldungen::stmfGrammatik, "Syntax-Fehler", "Syntax Error"},
      {&CMeldungen::stmfSyntax, "Syntax-Fehler", "Syntax Error"},
      {&CMeldungen::stmfSyntax, "Ungültiger Variablenname", "invalid name"},
      {&CMeldungen::stmfSyntax, "Laufzeitfehler", "Runtime error"},
      {&CMeldungen::stmfSyntax, " in der Datei \"", " in file \""},
      {&CMeldungen::stmfSyntax, "Zeilenumbruch erfolgt mit zwei >\\<-Zeichen am Ende ",
       "Last element for new line must be '\\\\' "},
      {&CMeldungen::stmfSyntax, "Zeilenumbruch mit exakt zwei >\\<-Zeichen am Ende (Leerzeichen beachten)",
       "Last element for new line must be '\\' (watch spaces)"},
      {&CMeldungen::stmfSyntax, "Ungültiger Datentyp", "data type is unknown"},
      {&CMeldungen::stmfUser, "\n!! Anwendungsfehler !!\n", "\n!! User Error !!\n"},
      {&CMeldungen::stmfUser, " wurde mit Fehler beendet.", " ended with an error"},
      {&CMeldungen::stmfUser, "!! Fehler !!\n  Ausgabedatei muss in [Output] definiert werden.",
       " !! Error !!\n   No outputfile defined in [Output]"},
      {&CMeldungen::stmfUser, "\n\n !!**!! Falsche Version Tessaro (Velqor). Upgrade erforderlich !!**!! \n\n",
       "\n\n !!**!! Wrong version of Tessaro (Velqor). Please Upgrade !!**!! \n\n"},
      {&CMeldungen::stmfUser, " Gruppenadressen-Import:", " Import of group adresses:"},
      {&CMeldungen::stmfUser, " konnte nicht angelegt werden", " could not be saved"},
      {&CMeldungen::stmfDatei, "\" nicht gefunden", "\" not found"},
      {&CMeldungen::stmfDatei, "Seite:", "Page: "},
      {&CMeldungen::stmfLaufzeit, "Falscher Datentyp", "wrong datatype"},
      {&CMeldungen::stmfLaufzeit, "Laufzeitfehler", "Runtime error"},
      {&CMeldungen::stmfLaufzeit, "Präzisionstimer", "Precison timer"},
      {&CMeldungen::stmfLaufzeit,
       "Benutzten Sie Konvertierungsfunktionen:\n Datentyp der Parameter nicht gleich. Kontrollieren Sie auch die "
       "Zuweisung der Funktionsrückgabe.",
       "Make use of convert-functions:\nDatatypes of parameters are not the same, please controll the return value, "
       "too."},
      {&CMeldungen::stmfLaufzeit,
       "Die RS232-Schnittstelle des Zarvos wird von der FT1.2 Schnittstelle bereits belegt. Ändern Sie bitte Ihre "
       "Konfiguration.",
       "Die RS232-Schnittstelle des Zarvos wird von der FT1.2 Schnittstelle bereits belegt. Ändern Sie bitte Ihre "
       "Konfiguration."},
      {&CMeldungen::stmfMakro, " in Zeile [", " at line ["},
      {&CMeldungen::stmfMakro, "\" trat folgender Fehler auf:\n ", "\" the error occured:\n "},
      {&CMeldungen::stmfWebServer, "Beschriftungstext muss  mit $-Zeichen eingerahmt werden.",
       "Header must be included between two $-characters."},
      {&CMeldungen::stmfWebServer, "6-Stelligen Farbcode in der Form #10FF56 erwartet",
       "6-digit color code expected as e.g.  #10FF56"},
      {&CMeldungen::stmfProfiler, " Webseiten)", " webpages)"},
      {&CMeldungen::stmfProfiler, "Summe ", "Sum "},
  };
  CKonsoleAbfangen k;
  for (const SUebersetzung& f : kaFaelle) EXPECT_EQ((cMsg.*f.acc)(f.stDeutsch), f.stEnglisch) << f.stDeutsch;
  EXPECT_EQ(k.stmfText(), "");
}

// Texts whose code passes them with a slip against the row key show the
// row's English text, but only through the row's own accessor.
TEST_F(Diagnose, KnownSlipsOfPassedTextsFindTheirRow) {
  vfnEnglisch();
  const SUebersetzung kaFaelle[] = {
      {&CMeldungen::stmfSyntax, "Makro genieriert ungültigen Code", "macro expands to non valid code"},
      {&CMeldungen::stmfSyntax, "Funktion darf nur im then-Zweig stehen: ", "Function must depend on then-branch:"},
      {&CMeldungen::stmfWebServer, "6-Stelligen Farbcode in der Form #10FF56 erwartet.",
       "6-digit color code expected as e.g.  #10FF56"},
  };
  {
    CKonsoleAbfangen k;
    for (const SUebersetzung& f : kaFaelle) EXPECT_EQ((cMsg.*f.acc)(f.stDeutsch), f.stEnglisch) << f.stDeutsch;
    EXPECT_EQ(k.stmfText(), "");
  }
  CKonsoleAbfangen k;
  EXPECT_EQ(cMsg.stmfMakro("Makro genieriert ungültigen Code"), "Makro genieriert ungültigen Code");
  EXPECT_NE(k.stmfText().find("Missing: \"Makro genieriert ungültigen Code\""), std::string::npos);
}

// Messages this compiler adds have English texts of their own, found only
// through their own accessor; the classic catalogues keep their rows.
TEST_F(Diagnose, AddedMessagesAreTranslatedThroughTheirOwnCatalogue) {
  vfnEnglisch();
  const SUebersetzung kaFaelle[] = {
      {&CMeldungen::stmfSyntax, "Rekursives #include der Datei ", "Recursive #include of the file "},
      {&CMeldungen::stmfSyntax, "#break_if_older_version erwartet eine Versionsnummer",
       "#break_if_older_version expects a version number"},
      {&CMeldungen::stmfUser, " Sektion [FTP]: ", " Section [FTP]: "},
  };
  {
    CKonsoleAbfangen k;
    for (const SUebersetzung& f : kaFaelle) EXPECT_EQ((cMsg.*f.acc)(f.stDeutsch), f.stEnglisch) << f.stDeutsch;
    EXPECT_EQ(k.stmfText(), "");
  }
  EXPECT_EQ(cMsg.vcKataloge[1].mpText.count("Rekursives #include der Datei "), 0u);
  CKonsoleAbfangen k;
  EXPECT_EQ(cMsg.stmfUser("Rekursives #include der Datei "), "Rekursives #include der Datei ");
  EXPECT_NE(k.stmfText().find("Missing: \"Rekursives #include der Datei \""), std::string::npos);
}

TEST_F(Diagnose, MissingRowPrintsTheNoticeEachTimeAndKeepsTheGermanText) {
  vfnEnglisch();
  struct SFall {
    FAccessor acc;
    const char* stDeutsch;
    const char* stErsteZeile;
  };
  const SFall kaFaelle[] = {
      {&CMeldungen::stmfSyntax, " in Zeile [", "\nCatalog for usa not fully present in 1. Missing: \" in Zeile [\"\n"},
      {&CMeldungen::stmfSyntax, " konnte nicht angelegt werden",
       "\nCatalog for usa not fully present in 1. Missing: \" konnte nicht angelegt werden\"\n"},
      {&CMeldungen::stmfUser, "Syntax-Fehler", "\nCatalog for usa not fully present in 2. Missing: \"Syntax-Fehler\"\n"},
      {&CMeldungen::stmfDatei, "Datei:", "\nCatalog for usa not fully present in 3. Missing: \"Datei:\"\n"},
      {&CMeldungen::stmfWebServer, "Zeile\nzwei", "\nCatalog for usa not fully present in 6. Missing: \"Zeile\nzwei\"\n"},
  };
  for (const SFall& f : kaFaelle) {
    SCOPED_TRACE(f.stDeutsch);
    const std::size_t uVorher = cMsg.vcKataloge[2].mpText.size() + cMsg.vcKataloge[1].mpText.size();
    for (int iMal = 0; iMal < 2; ++iMal) {
      CKonsoleAbfangen k;
      EXPECT_EQ((cMsg.*f.acc)(f.stDeutsch), f.stDeutsch);
      const std::string stText = k.stmfText();
      ASSERT_EQ(stText.compare(0, std::string(f.stErsteZeile).size(), f.stErsteZeile), 0) << stText;
      // A second notice line follows, asking to report the text.
      const std::string stRest = stText.substr(std::string(f.stErsteZeile).size());
      EXPECT_FALSE(stRest.empty());
      EXPECT_EQ(stRest.back(), '\n');
      EXPECT_NE(stRest.find("report"), std::string::npos);
    }
    EXPECT_EQ(cMsg.vcKataloge[2].mpText.size() + cMsg.vcKataloge[1].mpText.size(), uVorher);
  }
}

// ---------------------------------------------------------------------------
// Process ends: exact console text and status
// ---------------------------------------------------------------------------

NMeldungen::SOrt sfnOrt(NMeldungen::EOrtArt eArt, int iZeile, const char* kstDatei, const char* kstText,
                        std::size_t uBisZeile = 0) {
  NMeldungen::SOrt ort;
  ort.eArt = eArt;
  ort.iZeile = iZeile;
  ort.stDatei = kstDatei;
  ort.stText = kstText;
  ort.uBisZeile = uBisZeile;
  if (iZeile < 0) ort.stMakroSatz = "Makro: \"m\"";
  return ort;
}

NMeldungen::SStopp sfnStopp(std::size_t uSpalte, const char* kstRest, std::size_t uLaenge) {
  NMeldungen::SStopp stopp;
  stopp.uSpalte = uSpalte;
  stopp.stRest = kstRest;
  stopp.uLaenge = uLaenge;
  return stopp;
}

using NMeldungen::eArtLaufzeit;
using NMeldungen::eArtSyntax;
using NMeldungen::eOrtAnweisung;
using NMeldungen::eOrtMakro;
using NMeldungen::eOrtMakroLib;
using NMeldungen::eOrtWebServer;

struct SEnde {
  const char* stName;
  bool bEnglisch;
  std::function<void()> fn;
  int iStatus;
  std::string stAusgabe;  // without the end marker
  // Also run in a child: the process really ends, with its status, after
  // the console got its own buffer back (one row for each place where the
  // module ends the process).
  bool bImKind = false;
};

// The frames in this process: the end of the run taken back
// (ifnStatusImLauf) after the frame, the failure line and the hooks. While
// a row runs, a hook of the step after the failure line appends the end
// marker, at the point where the child's hook gives the console its own
// buffer back; a frame that skips that step, or takes it before the
// failure line, shows it missing or misplaced.
bool gbMarkeAnhaengen = false;
void vfnMarkeAnhaengen() {
  if (gbMarkeAnhaengen) std::cout << kstZurueck;
}

// The status and console text of a frame ended in this process, marker included.
int ifnFrameImLauf(const std::function<void()>& fn, std::string& stAusgabe) {
  NMeldungen::vfnBeimEnde(NMeldungen::eEndeNachSchlusszeile, &vfnMarkeAnhaengen);
  struct SMarke {
    SMarke() { gbMarkeAnhaengen = true; }
    ~SMarke() { gbMarkeAnhaengen = false; }
  } marke;
  return ifnStatusImLauf(fn, &stAusgabe);
}

TEST_F(Diagnose, ErrorFramesPrintTheirExactTextAndEndWithTheirStatus) {
  const SEnde kaFaelle[] = {
      // Through vfnExit, as every frame but the one of a catalogue index.
      {"user error, German", false,
       [] { NMeldungen::vfnAnwenderFehler(NMeldungen::eFehler41, "\n  Sektion [Zarvo] fehlt"); }, 41,
       "\n \n!! Anwendungsfehler !!\n  \n  Sektion [Zarvo] fehlt\n EC:41\n\n Velqor wurde mit Fehler beendet.\n", true},
      // The caller's text is printed as given; only the heading is translated.
      {"user error, English", true,
       [] { NMeldungen::vfnAnwenderFehler(NMeldungen::eFehler41, "\n  Sektion [Zarvo] fehlt"); }, 41,
       "\n \n!! User Error !!\n  \n  Sektion [Zarvo] fehlt\n EC:41\n\n Velqor ended with an error\n"},
      {"user error 103, German", false,
       [] { NMeldungen::vfnAnwenderFehler(NMeldungen::eFehler103, "Gruppenadresse wurde doppelt definiert:1/2/3"); },
       103,
       "\n \n!! Anwendungsfehler !!\n  Gruppenadresse wurde doppelt definiert:1/2/3\n EC:103\n\n Velqor wurde mit "
       "Fehler beendet.\n"},
      {"internal error, German", false, [] { NMeldungen::vfnInternalError(NMeldungen::eIntern103); }, 103,
       "\n Internal Error\n Please report this bug\n EC:103\n\n Velqor wurde mit Fehler beendet.\n"},
      {"internal error, English", true, [] { NMeldungen::vfnInternalError(NMeldungen::eIntern157); }, 157,
       "\n Internal Error\n Please report this bug\n EC:157\n\n Velqor ended with an error\n"},
      {"exit, German", false, [] { NMeldungen::vfnExit(NMeldungen::eExitSyntax); }, 4,
       "\n Velqor wurde mit Fehler beendet.\n"},
      {"exit, English", true, [] { NMeldungen::vfnExit(NMeldungen::eExitImportDoppelt); }, 3,
       "\n Velqor ended with an error\n"},
      {"file not created, German", false, [] { NMeldungen::vfnDateiNichtAngelegt("w/aus.txt"); }, 8,
       "\nDatei: w/aus.txt konnte nicht angelegt werden\n\nEC:8\n Velqor wurde mit Fehler beendet.\n"},
      // A file opened but not written to its end, after console text that
      // ended without a line break: the message starts a line of its own.
      {"file not written, German", false,
       [] {
         std::cout << " Genutzte Objekte Zarvo 0.841 %.";
         NMeldungen::vfnDateiNichtGeschrieben("full");
       },
       8,
       " Genutzte Objekte Zarvo 0.841 %.\nDatei: full konnte nicht geschrieben werden\n\nEC:8\n Velqor wurde mit "
       "Fehler beendet.\n"},
      {"file not written, English", true, [] { NMeldungen::vfnDateiNichtGeschrieben("full"); }, 8,
       "\nFile: full could not be written\n\nEC:8\n Velqor ended with an error\n"},
      {"file not created, English", true, [] { NMeldungen::vfnDateiNichtAngelegt("w/aus.txt"); }, 8,
       "\nFile: w/aus.txt could not be saved\n\nEC:8\n Velqor ended with an error\n"},
      // A catalogue index that is not loaded: one line, status 7, no failure line.
      {"catalogue index beyond the catalogues", true, [] { cMsg.stmfHoleMeldung(8, "Datei: "); }, 7,
       "\niCatalog-id 8 not defined\n", true},
      {"negative catalogue index", true, [] { cMsg.stmfHoleMeldung(-1, "Datei: "); }, 7,
       "\niCatalog-id -1 not defined\n"},
      // Statement errors: an exception that the evaluation of a statement raised.
      {"statement error, syntax", false,
       [] {
         const auto ort = sfnOrt(eOrtAnweisung, 2, "f.txt", "x = 1");
         NMeldungen::vfnAnweisungsFehler(&ort, eArtSyntax, "Meldung", 5);
       },
       5, "\n Syntaxfehler in Zeile:[3] \n >x = 1< in der Datei \"f.txt\"\n  Meldung\n ID:5\n Velqor wurde mit "
          "Fehler beendet.\n"},
      {"statement error, syntax, English", true,
       [] {
         const auto ort = sfnOrt(eOrtAnweisung, 2, "f.txt", "x = 1");
         NMeldungen::vfnAnweisungsFehler(&ort, eArtSyntax, "Meldung", 5);
       },
       5, "\n Syntax error in line:[3] \n >x = 1< in file \"f.txt\"\n  Meldung\n ID:5\n Velqor ended with an error\n"},
      {"statement error, runtime", false,
       [] {
         const auto ort = sfnOrt(eOrtAnweisung, 2, "f.txt", "x = 1");
         NMeldungen::vfnAnweisungsFehler(&ort, eArtLaufzeit, "Meldung", 12);
       },
       12, "\n Laufzeitfehler in Zeile:[3] \n >x = 1< in der Datei \"f.txt\"\n  Meldung  \n ID:12\n Velqor wurde "
           "mit Fehler beendet.\n"},
      {"statement error, runtime, macro-generated line", false,
       [] {
         const auto ort = sfnOrt(eOrtAnweisung, -2, "m.txt", "x = 1");
         NMeldungen::vfnAnweisungsFehler(&ort, eArtLaufzeit, "Meldung", 13);
       },
       13, "\nLaufzeitfehler in Zeile:Makro: \"m\" in der Datei \"m.txt\"\n  Meldung  \n ID:13\n Velqor wurde mit "
           "Fehler beendet.\n"},
      {"statement error, syntax, macro-generated line", false,
       [] {
         const auto ort = sfnOrt(eOrtAnweisung, -2, "m.txt", "x = 1");
         NMeldungen::vfnAnweisungsFehler(&ort, eArtSyntax, "Meldung", 35);
       },
       35, "Syntaxfehler in Makro: \"m\"\n  Meldung\n ID:35\n Velqor wurde mit Fehler beendet.\n"},
      {"type check over the graph, runtime", false,
       [] { NMeldungen::vfnAnweisungsFehler(nullptr, eArtLaufzeit, "Meldung", 13); }, 13,
       "\nLaufzeitfehler:\n  ! Meldung ! \nID:13\n Velqor wurde mit Fehler beendet.\n"},
      {"type check over the graph, syntax", false,
       [] { NMeldungen::vfnAnweisungsFehler(nullptr, eArtSyntax, "Meldung", 36); }, 36,
       "\nSyntax-Fehler:\n ! Meldung ! \nID:36\n Velqor wurde mit Fehler beendet.\n"},
      {"statement error in a web line ends with 4", false,
       [] {
         const auto ort = sfnOrt(eOrtWebServer, 4, "w.txt", "text(a)", 6);
         NMeldungen::vfnAnweisungsFehler(&ort, eArtSyntax, "Meldung", 62);
       },
       4, "Syntaxfehler [Webserver] in Zeile:[5] \n >text(a)< in der Datei \"w.txt\"\n  Meldung\n Anweisung erstreckt "
          "sich bis zur Zeile: 6\n\n ID:4\n Velqor wurde mit Fehler beendet.\n"},
      // Syntax errors in a section: the grammar stopped before the end.
      {"section syntax error, joined statement", false,
       [] {
         NMeldungen::vfnSektionsSyntaxFehler(sfnOrt(eOrtAnweisung, 1, "p.txt", "if a then {b = = 1} endif", 3),
                                             sfnStopp(1, " = = 1} endif", 12));
       },
       4, "\nSyntaxfehler in Zeile:[2] \n >if a then {b = = 1} endif< in der Datei \"p.txt\"\n Anweisung erstreckt "
          "sich bis zur Zeile: 3\n Gültig bis Spaltenposition: {1} \n STOP Parser -->  = = 1} endif\n\n\n ID:4\n "
          "Velqor wurde mit Fehler beendet.\n"},
      {"section syntax error, macro-generated line", false,
       [] {
         NMeldungen::vfnSektionsSyntaxFehler(sfnOrt(eOrtAnweisung, -4, "m.txt", "a = = 1"),
                                             sfnStopp(99, " = = 1", 1));
       },
       4, "\nSyntaxfehler in Makro: \"m\" in der Datei \"m.txt\"\n Gültig bis Position: {1} STOP-->  = = 1\n\n\n "
          "ID:4\n Velqor wurde mit Fehler beendet.\n"},
      {"section syntax error, web line with a rest", false,
       [] { NMeldungen::vfnSektionsSyntaxFehler(sfnOrt(eOrtWebServer, 4, "w.txt", "page(1"), sfnStopp(4, "(1", 4)); },
       4, "Syntaxfehler [Webserver] in Zeile:[5] \n >page(1< in der Datei \"w.txt\"\n Gültig bis Spaltenposition: {4} "
          "STOP--> (1\n\n\n ID:4\n Velqor wurde mit Fehler beendet.\n"},
      {"section syntax error, web line without a rest", false,
       [] {
         NMeldungen::vfnSektionsSyntaxFehler(sfnOrt(eOrtWebServer, 4, "w.txt", "page(1) x", 7), sfnStopp(9, "", 9));
       },
       4, "Syntaxfehler [Webserver] in Zeile:[5] \n >page(1) x< in der Datei \"w.txt\"\n Anweisung erstreckt sich "
          "bis zur Zeile: 7\n Gültig bis Spaltenposition: {9} \n\n ID:4\n Velqor wurde mit Fehler beendet.\n"},
      // Macro errors name a library plainly and a source file like the statement reports.
      {"macro error in a library", false,
       [] { NMeldungen::vfnMakroFehler(sfnOrt(eOrtMakroLib, 3, "lib.txt", ""), "Meldung", 43); }, 43,
       "\n Makrofehler in Zeile: [4] in \"lib.txt\"\n  Meldung\n ID:43\n Velqor wurde mit Fehler beendet.\n"},
      {"macro error in a block, English", true,
       [] { NMeldungen::vfnMakroFehler(sfnOrt(eOrtMakro, 9, "main.txt", ""), "Meldung", 42); }, 42,
       "\n Error in Macroexpansion in line: [10] in file \"main.txt\"\n  Meldung\n ID:42\n Velqor ended with an "
       "error\n"},
      {"faulty imported data", false,
       [] { NMeldungen::vfnDatenFehler("EIB-Adresse fehlerhaft importiert oder falsche ETS3 Version:>'1/2'<", 9); }, 9,
       "EIB-Adresse fehlerhaft importiert oder falsche ETS3 Version:>'1/2'<\nID:9\n Velqor wurde mit Fehler "
       "beendet.\n"},
      {"file to read not found", false, [] { NMeldungen::vfnDateiFehlt("w/in.txt"); }, 2,
       "Datei: \"w/in.txt\" nicht gefunden\n\n Velqor wurde mit Fehler beendet.\n"},
      {"file without name not created", false, [] { NMeldungen::vfnDateiNichtAngelegt(); }, 8,
       "\nDatei konnte nicht angelegt werden\n\nEC:8\n Velqor wurde mit Fehler beendet.\n"},
      {"file without name not created, English", true, [] { NMeldungen::vfnDateiNichtAngelegt(); }, 8,
       "\nFile could not be saved\n\nEC:8\n Velqor ended with an error\n"},
  };
  for (const SEnde& f : kaFaelle) {
    SCOPED_TRACE(f.stName);
    TearDown();
    vfnWieImNeuenProzess();
    SetUp();
    if (f.bEnglisch) vfnEnglisch();
    if (f.bImKind) {
      const SKindErgebnis erg = sfnImKind(f.fn);
      ASSERT_TRUE(erg.bBeendet);
      EXPECT_EQ(erg.iStatus, f.iStatus);
      EXPECT_EQ(erg.stAusgabe, f.stAusgabe + kstZurueck);
    }
    std::string stAusgabe;
    EXPECT_EQ(ifnFrameImLauf(f.fn, stAusgabe), f.iStatus);
    EXPECT_EQ(stAusgabe, f.stAusgabe + kstZurueck);
  }
}

// A harness that runs the compiler many times in one process takes the end
// of a run back: the same frame and hooks, then CLaufEnde with the status
// instead of the end of the process.
TEST_F(Diagnose, EndOfARunTakenBackThrowsItsStatusAfterFrameAndHooks) {
  const SEnde kaFaelle[] = {
      {"user error", false, [] { NMeldungen::vfnAnwenderFehler(NMeldungen::eFehler41, "\n  Sektion [Zarvo] fehlt"); },
       41, "\n \n!! Anwendungsfehler !!\n  \n  Sektion [Zarvo] fehlt\n EC:41\n\n Velqor wurde mit Fehler beendet.\n"},
      {"exit", false, [] { NMeldungen::vfnExit(NMeldungen::eExitSyntax); }, 4, "\n Velqor wurde mit Fehler beendet.\n"},
      {"catalogue index beyond the catalogues", true, [] { cMsg.stmfHoleMeldung(8, "Datei: "); }, 7,
       "\niCatalog-id 8 not defined\n"},
#ifndef VELQOR_FREE_AT_EXIT
      // The build that frees everything returns from here instead.
      {"success", false, [] { NMeldungen::vfnLaufFertig(0); }, 0, ""},
#endif
  };
  for (const SEnde& f : kaFaelle) {
    SCOPED_TRACE(f.stName);
    NMeldungen::vfnMeldungenZuruecksetzen();
    if (f.bEnglisch) vfnEnglisch();
    const std::function<void()> fn = f.fn;
    const SKindErgebnis erg = sfnImKind([fn] {
      NMeldungen::vfnLaufEndeWerfen(true);
      try {
        fn();
        std::cerr << "came back";
      } catch (const NMeldungen::CLaufEnde& ende) {
        std::cerr << "taken back: " << ende.iStatus;
      }
    });
    ASSERT_TRUE(erg.bBeendet);
    // The child went on after the end: the status of a function that came back.
    EXPECT_EQ(erg.iStatus, 250);
    EXPECT_EQ(erg.stAusgabe, f.stAusgabe + "taken back: " + std::to_string(f.iStatus));
  }
}

// A step run ahead of its place: an error prints its frame into the
// capture and ends the step only (no hooks, no failure line). Shown later,
// the step's text comes where the step belongs, then the deferred exit.
TEST_F(Diagnose, ADeferredErrorIsShownWhereItsStepBelongs) {
  const SKindErgebnis erg = sfnImKind([] {
    NKonsole::vfnEinrichten();
    const NMeldungen::SAufgefangen aufgefangen = NMeldungen::sfnAufgefangen([] {
      std::cout << "read ";
      NMeldungen::vfnAnwenderFehler(NMeldungen::eFehler41, "x");
    });
    std::cout << "between\n";
    NMeldungen::vfnAufgefangenZeigen(aufgefangen);
  });
  ASSERT_TRUE(erg.bBeendet);
  EXPECT_EQ(erg.iStatus, 41);
  EXPECT_EQ(erg.stAusgabe, std::string("between\nread \n \n!! Anwendungsfehler !!\n  x\n EC:41\n\n Velqor wurde mit "
                                       "Fehler beendet.\n") +
                               kstZurueck);
}

// The console buffer passes text on, keeps it, captures it and knows
// whether the console stands at a line start.
TEST_F(Diagnose, TheConsoleKeepsCapturesAndPassesOn) {
  std::ostringstream gZiel;
  std::ostringstream gLog;
  std::streambuf* pAlt = std::cout.rdbuf(gZiel.rdbuf());
  NKonsole::vfnEinrichten();
  EXPECT_TRUE(NKonsole::bfnZeilenAnfang());
  std::cout << "a";
  EXPECT_FALSE(NKonsole::bfnZeilenAnfang());
  NKonsole::vfnBehalten();
  std::cout << "b" << std::endl;
  EXPECT_TRUE(NKonsole::bfnZeilenAnfang());
  // Captured text is shown later: it leaves the line start as it was.
  const NMeldungen::SAufgefangen aufgefangen = NMeldungen::sfnAufgefangen([] { std::cout << "c"; });
  EXPECT_EQ(aufgefangen.stKonsole, "c");
  EXPECT_EQ(aufgefangen.iStatus, 0);
  EXPECT_TRUE(NKonsole::bfnZeilenAnfang());
  EXPECT_EQ(gZiel.str(), "a");
  EXPECT_TRUE(NKonsole::bfnWeiterleiten(gLog.rdbuf()));
  std::cout << "d";
  EXPECT_EQ(gLog.str(), "b\nd");
  NKonsole::vfnZuruecksetzen();
  EXPECT_EQ(std::cout.rdbuf(), gZiel.rdbuf());
  // Not in front of the stream: where the console stands is not known.
  EXPECT_FALSE(NKonsole::bfnZeilenAnfang());
  std::cout.rdbuf(pAlt);
}

// A signal that ends the run while the text is kept for a log not open yet:
// the handler writes the text kept to standard output, behind what went out
// before it and once only; text passed on to the log is not written again.
// The text comes in pieces of every size from 1 to 997 bytes.
TEST_F(Diagnose, ASignalWritesTheKeptTextToStandardOutputOnce) {
  struct SFall {
    const char* name;
    std::size_t uLaenge;   // bytes kept
    bool bWeitergeleitet;  // passed on to the log before the signal
    int iVorher;           // 0, or a signal before, whose earlier handler lets the run go on
    int iSignal;           // the signal that ends the run
  };
  const SFall faelle[] = {
      {"nothing kept", 0, false, 0, SIGINT},
      {"one line", 12, false, 0, SIGTERM},
      {"a long text", 200000, false, 0, SIGHUP},
      {"a second signal", 70000, false, SIGUSR1, SIGTERM},
      {"passed on to the log", 70000, true, 0, SIGHUP},
  };
  std::string stText;
  for (std::size_t u = 0; u < 200000; ++u) stText += u % 61 == 60 ? '\n' : static_cast<char>('a' + u % 26);
  for (const SFall& f : faelle) {
    SCOPED_TRACE(f.name);
    std::string stPfad = ::testing::TempDir() + "velqor_rettung_XXXXXX";
    const int fd = ::mkstemp(&stPfad[0]);
    ASSERT_GE(fd, 0);
    std::cout.flush();
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::dup2(fd, 1);
      ::signal(f.iSignal, SIG_DFL);
      if (f.iVorher != 0) ::signal(f.iVorher, [](int) {});
      NAusgabe::vfnSignaleEinrichten();
      NKonsole::vfnEinrichten();
      std::cout << "before: ";
      NKonsole::vfnBehalten();
      for (std::size_t u = 0, uStueck = 1; u < f.uLaenge; u += uStueck, uStueck = uStueck % 997 + 1)
        std::cout << stText.substr(u, std::min(uStueck, f.uLaenge - u));
      std::ostringstream gLog;
      if (f.bWeitergeleitet) NKonsole::bfnWeiterleiten(gLog.rdbuf());
      if (f.iVorher != 0) ::raise(f.iVorher);
      ::raise(f.iSignal);
      ::_exit(250);
    }
    ::close(fd);
    int iStatus = 0;
    ASSERT_EQ(::waitpid(pid, &iStatus, 0), pid);
    EXPECT_TRUE(WIFSIGNALED(iStatus) && WTERMSIG(iStatus) == f.iSignal) << "status " << iStatus;
    std::ifstream ein(stPfad, std::ios::binary);
    const std::string stAusgabe((std::istreambuf_iterator<char>(ein)), std::istreambuf_iterator<char>());
    std::remove(stPfad.c_str());
    const std::string stErwartet = "before: " + (f.bWeitergeleitet ? std::string() : stText.substr(0, f.uLaenge));
    EXPECT_EQ(stAusgabe.size(), stErwartet.size());
    EXPECT_TRUE(stAusgabe == stErwartet) << "the output differs from the text kept";
  }
}

// Standard output a pipe that other processes write too: they share its
// open file description, flags included. A sibling writer of a full pipe
// whose description turned non-blocking gets EAGAIN and loses its data.
#ifdef __linux__

// Fills the pipe to the last byte (its write end non-blocking for that
// moment only) and returns how many bytes it holds.
std::size_t ufnRohrFuellen(int iSchreiben) {
  const int iFlags = ::fcntl(iSchreiben, F_GETFL);
  ::fcntl(iSchreiben, F_SETFL, iFlags | O_NONBLOCK);
  const std::string stFueller(PIPE_BUF, '#');
  std::size_t uGefuellt = 0;
  for (ssize_t i; (i = ::write(iSchreiben, stFueller.data(), stFueller.size())) > 0;)
    uGefuellt += static_cast<std::size_t>(i);
  ::fcntl(iSchreiben, F_SETFL, iFlags);
  return uGefuellt;
}

std::string stfnGelesen(int iLesen, std::size_t uHoechstens) {
  std::string stGelesen(uHoechstens, '\0');
  std::size_t u = 0;
  for (ssize_t i; u < uHoechstens && (i = ::read(iLesen, &stGelesen[u], uHoechstens - u)) > 0;)
    u += static_cast<std::size_t>(i);
  stGelesen.resize(u);
  return stGelesen;
}

// Follows the child, which has stopped itself, from one system call to the
// next until it ends, and looks at the flags of the pipe's write end, whose
// description the child shares, at every stop: only a system call changes
// them, so none is missed. True when they never turned non-blocking.
bool bfnFlagsUnveraendert(pid_t pid, int iSchreiben, int* piStatus) {
  bool bUnveraendert = true;
  bool bErsterHalt = true;
  while (::waitpid(pid, piStatus, 0) == pid && WIFSTOPPED(*piStatus)) {
    if ((::fcntl(iSchreiben, F_GETFL) & O_NONBLOCK) != 0) bUnveraendert = false;
    if (bErsterHalt) ::ptrace(PTRACE_SETOPTIONS, pid, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
    // Its own stop and the stops at system calls are no signals to pass on.
    const int iSignal = bErsterHalt || WSTOPSIG(*piStatus) == (SIGTRAP | 0x80) ? 0 : WSTOPSIG(*piStatus);
    bErsterHalt = false;
    ::ptrace(PTRACE_SYSCALL, pid, nullptr, reinterpret_cast<void*>(static_cast<std::intptr_t>(iSignal)));
  }
  return bUnveraendert;
}

// A signal ends the run while the text is kept and standard output is such
// a pipe, its reader stalled: the handler takes what the pipe takes at once
// (a write of PIPE_BUF bytes at least where there is room, nothing where it
// is full) and returns, the description never non-blocking meanwhile.
// Should the rescue wait, an alarm ends the child; a child that cannot be
// followed (a system that forbids it, a test run under a tracer) ends with
// status 3, and the test is skipped.
TEST_F(Diagnose, TheRescueNeverWaitsAndLeavesTheSharedPipeAlone) {
  struct SFall {
    const char* name;
    bool bVoll;             // the pipe filled before the rescue
    std::size_t uFrei;      // then bytes read out of it again
    bool bAlles;            // the pipe takes all of the kept text, else
    std::size_t uMindest;   // at least so much of it
    std::size_t uHoechst;   // and at most so much
  };
  const SFall faelle[] = {
      {"an empty pipe takes all", false, 0, true, 0, 0},
      {"a full pipe takes nothing", true, 0, false, 0, 0},
      {"room for two writes", true, 2 * PIPE_BUF, false, PIPE_BUF, 2 * PIPE_BUF},
  };
  for (const SFall& f : faelle) {
    SCOPED_TRACE(f.name);
    int aiRohr[2];
    ASSERT_EQ(::pipe(aiRohr), 0);
    // The text kept is as large as the pipe.
    const std::size_t uText = ufnRohrFuellen(aiRohr[1]);
    std::string stText;
    for (std::size_t u = 0; u < uText; ++u) stText += static_cast<char>('a' + u % 26);
    const std::size_t uFueller = f.bVoll ? uText - f.uFrei : 0;
    ASSERT_EQ(stfnGelesen(aiRohr[0], uText - uFueller), std::string(uText - uFueller, '#'));
    std::cout.flush();
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::alarm(10);
      ::dup2(aiRohr[1], 1);
      NKonsole::vfnEinrichten();
      NKonsole::vfnBehalten();
      std::cout << stText;
      if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) ::_exit(3);
      ::raise(SIGSTOP);
      NKonsole::vfnBehaltenesRetten();
      ::_exit(0);
    }
    int iStatus = 0;
    const bool bUnveraendert = bfnFlagsUnveraendert(pid, aiRohr[1], &iStatus);
    if (WIFEXITED(iStatus) && WEXITSTATUS(iStatus) == 3) {
      ::close(aiRohr[0]);
      ::close(aiRohr[1]);
      GTEST_SKIP() << "this system lets no process follow its child's system calls";
    }
    EXPECT_TRUE(bUnveraendert) << "standard output turned non-blocking";
    EXPECT_TRUE(WIFEXITED(iStatus) && WEXITSTATUS(iStatus) == 0)
        << (WIFSIGNALED(iStatus) && WTERMSIG(iStatus) == SIGALRM ? "the rescue waited" : "status ") << iStatus;
    ::close(aiRohr[1]);
    const std::string stAusgabe = stfnGelesen(aiRohr[0], 2 * uText);
    ::close(aiRohr[0]);
    ASSERT_EQ(stAusgabe.substr(0, uFueller), std::string(uFueller, '#'));
    const std::string stGerettet = stAusgabe.substr(uFueller);
    EXPECT_GE(stGerettet.size(), f.bAlles ? uText : f.uMindest);
    EXPECT_LE(stGerettet.size(), f.bAlles ? uText : f.uHoechst);
    EXPECT_TRUE(stGerettet == stText.substr(0, stGerettet.size())) << "not the start of the text kept";
  }
}

#endif  // __linux__

TEST_F(Diagnose, CommandLineErrorPrintsTextAndStatusWithoutFrame) {
  for (bool bEnglisch : {false, true}) {
    SCOPED_TRACE(bEnglisch);
    if (bEnglisch) vfnEnglisch();
    CKonsoleAbfangen k;
    EXPECT_EQ(NMeldungen::ifnKommandozeilenFehler("unrecognised option '--foo'"), 21);
    EXPECT_EQ(k.stmfText(), "unrecognised option '--foo'\n EC:21");
  }
}

// ---------------------------------------------------------------------------
// Exceptions carry the text and number they were raised with
// ---------------------------------------------------------------------------

TEST_F(Diagnose, RaisersThrowTheirClassWithTextNumberAndLine) {
  try {
    NMeldungen::vfnWirfSyntax(NMeldungen::eFehler18, "Ungültiger Datentyp");
    FAIL();
  } catch (const NMeldungen::CSyntaxError& e) {
    EXPECT_EQ(e.stMeldung, "Ungültiger Datentyp");
    EXPECT_EQ(e.eID, NMeldungen::eFehler18);
  }
  try {
    NMeldungen::vfnWirfLaufzeit(NMeldungen::eFehler16, "Vorgabewert zu groß für gegebenen Datentyp [0:255]");
    FAIL();
  } catch (const NMeldungen::CRuntimeError& e) {
    EXPECT_EQ(e.stMeldung, "Vorgabewert zu groß für gegebenen Datentyp [0:255]");
    EXPECT_EQ(e.eID, 16);
  }
  try {
    NMeldungen::vfnWirfMakro(NMeldungen::eFehler50, "Makroargumente werden mit \",\" getrennt.", 3);
    FAIL();
  } catch (const NMeldungen::CMakroError& e) {
    EXPECT_EQ(e.stMeldung, "Makroargumente werden mit \",\" getrennt.");
    EXPECT_EQ(e.eID, 50);
    EXPECT_EQ(e.iZeile, 3);
  }
}

}  // namespace
