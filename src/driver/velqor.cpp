#include "driver/velqor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <boost/program_options.hpp>
#include "base/parserbibliothek.h"
#include <cctype>
#include <cerrno>
#include <exception>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "diagnostics/konsole.h"
#include "diagnostics/messages.h"
#include "esf/esf.h"
#include "files/ausgabeart.h"
#include "files/ausgabedatei.h"
#include "files/dateiabgleich.h"
#include "files/signale.h"
#include "macros/macro.h"
#include "web/web.h"
#include "compiler/statements/stmtdriver.h"
#include "compiler/graph/parserstate.h"
#include "compiler/passes/passes.h"
#include "base/options.h"
#include "output/eiboutput.h"
#include "source/source.h"
#include "driver/optionswerte.h"
#include "driver/startup.h"
#include "predefined/predefines.h"
#include "sections/config.h"
#include "sections/sections.h"
#include "types/eibhelper.h"

namespace po = boost::program_options;

std::ofstream gofFilestr;

namespace NDriver {

// Kept on purpose on every platform: the files written carry this text and
// the programming environment reads it.
const char* const kstVersion = "v5.401 (Macintosh OSX 64 Bit Version)";
const char* const kstProgramm = "Velqor";
const char* const kstPredefDatei = "VelqorPredefines.txt";

void vfnSetzeProgrammTexte() {
  sOptions.stVersion = kstVersion;
  sOptions.stProgramm = kstProgramm;
  sOptions.uVerbose = 0;
  sOptions.stPredef = kstPredefDatei;
}

void vfnKonsoleZurueck() {
  if (sOptions.pCoutBuf != nullptr) {
    NKonsole::bfnWeiterleiten(sOptions.pCoutBuf);
    std::cout.clear();
    sOptions.pCoutBuf = nullptr;
  }
}

namespace {

// The --streamout log while it is still to be opened: until every file the
// run reads is known, the console's text is kept in memory
// (NKonsole::bfnBehaelt tells whether the log is still to be opened).
std::string stLogWartet;
// The source text as far as it is read, for a run that ends before every
// file it reads is known.
const NBasis::SQuelltext* pQuelleBisher = nullptr;
// The --config source, for a run that ends before it begins to read it.
std::string stQuelleGenannt;
// The log, written through a descriptor: the one the caller gave
// (standard output or error, /dev/fd/N), or the one the run opened where
// the log's walk ended (iLogEigen, closed with the log).
std::unique_ptr<NAusgabe::CDeskriptorPuffer> pLogPuffer;
int iLogEigen = -1;

}  // namespace

void vfnKonsoleZuruecksetzen() {
  stLogWartet.clear();
  pQuelleBisher = nullptr;
  stQuelleGenannt.clear();
  pLogPuffer.reset();
  if (iLogEigen >= 0) ::close(iLogEigen);
  iLogEigen = -1;
  NKonsole::vfnZuruecksetzen();
}

namespace {

// What the option handling keeps for the phases.
struct SLaufParameter {
  std::string stConfig;
  bool bConfig = false;
  bool bPredef = false;
  bool bLocation = false;
};

std::string stfnKlein(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

void vfnBanner() {
  std::cout << "\n   +---+ " << sOptions.stProgramm << "  - " << sOptions.stVersion << " +---+  \n";
}

void vfnErfolgszeile() {
  std::cout << "\n\n " << sOptions.stProgramm << NMeldungen::cMsg.stmfUser(" wurde ohne Fehler beendet.") << "\n";
}

// Text lost on the console (a full disk under --streamout, standard output
// on a full device) makes the run a failure: the error state of the stream
// stays set from the first failed write.
void vfnKonsolePruefen() {
  std::cout.flush();
  if (std::cout.fail()) NMeldungen::vfnKonsoleFehlgeschlagen();
}

// Closes the log; false when that lost text (the system reports a write
// it could not complete at the close).
bool bfnLogSchliessen() {
  bool bGanz = true;
  if (pLogPuffer) bGanz = pLogPuffer->bmfAbschliessen();
  if (iLogEigen >= 0) {
    bGanz = (::close(iLogEigen) == 0 || errno == EINTR) && bGanz;
    iLogEigen = -1;
  }
  return bGanz;
}

// The console back and the redirect closed; a close that fails loses text.
void vfnKonsoleSchliessen() {
  vfnKonsolePruefen();
  vfnKonsoleZurueck();
  if (!bfnLogSchliessen()) NMeldungen::vfnKonsoleFehlgeschlagen();
}

void vfnOptionstabelle(po::options_description& desc) {
  // clang-format off
  desc.add_options()
    ("help,h", "produce help message")
    ("config,c", po::value<std::string>(), "'arg'= name (and path) to config file: Complete Run of Velqor")
    ("output,o", po::value<std::string>(), "'arg'= name (and path) to output file")
    ("importESF,i", po::value<std::string>(), "'arg'= name (and path) to ETS Import File (and import it)")
    ("develpassword,p", po::value<std::string>(), "'arg'= developer passxword for debugging of config file")
    ("location,l", po::value<std::vector<double>>()->multitoken(), "'arg'= LNG (as float) LAT (as float)")
    ("addresstable,a", po::value<std::string>(), "'arg'= name (and path) to adresstable file for Tessaro")
    ("asignmenttable,t", po::value<std::string>(), "'arg'= name (and path) to asignmenttable file for Tessaro")
    ("debugtable,d", po::value<std::string>(), "'arg'= name (and path) to debugtable file for Tessaro")
    ("workdir,w", po::value<std::string>(), "'arg'= relative path to all file inputs and outputs")
    ("macroout,m", po::value<std::string>(), "'arg'= name (and path) to output of macro-expander")
    ("macrofuncout", po::value<std::string>(), "'arg'= name (and path) to output of macro-function-expander")
    ("eventlog,e", po::value<std::string>(), "'arg'= name (and path) to output for eventlog debugger.")
    ("timeout", po::value<SGanzzahl>(), "'arg'= Timeout between two sending messages at KNX Bus in milliseconds [0...500]")
    ("sortaddresstable,s", po::value<std::vector<SGanzzahl>>()->multitoken(),
     "'arg'= num1 [num2 ... numN]\n  adresstable-sorting refering to columns in the adresstable \n \t   numX > 0 sort ascending \n \t   numX < 0 sort descending")
    ("nolog", "disable LAN-Logging")
    ("oldtable,b", "use old objecttable 2.311 for constants (used only for internal regression tests)")
    ("version", "show version info")
    ("predef", po::value<std::string>(), "Write internal pre-defined variables of Velqor")
    ("noDupe", "Developersupport for Internal Checks")
    ("verbose", po::value<SOhneVorzeichen>(), "'arg'= number (verbose level)")
    ("ntpsync", po::value<std::string>(), "'arg'= 0 or 1 (1 = wait for ntp before start)")
    ("interface,f", po::value<std::string>(),
     "use IP Interface with 'arg'= IP adress (nnn.nnn.nnn.nnn):Port or use FT1.2 Groupmonitor with 'arg'=GM. :Port is optional")
    ("interface-nat", po::value<std::string>(),
     "use IP Interface with 'arg'= IP adress (nnn.nnn.nnn.nnn):Port in NAT mode, :Port is optional")
    ("language", po::value<std::string>(), "DE (default): German messages, USA = English messages")
    ("debugwebdesign", "show building info for websever")
    ("streamout", po::value<std::string>(), "stream compiler messages to 'arg'= name (and path) to output file")
    ("noLF", "do not generate LF in Unix-enviroments")
    ("json,j", po::value<std::string>(), "output in JSON Format to file ")
    ("interface-restart", po::value<SOhneVorzeichen>(), "Restart interface after timeout in seconds");
  // clang-format on
}

// Help, version or no arguments: banner, usage and the closing line, German.
int ifnHilfe(const po::variables_map& vm, const po::options_description& desc) {
  if (vm.count("help")) std::cout << desc << "\n";
  vfnBanner();
  std::cout << "\n" << std::flush;
  const std::string name = stfnKlein(sOptions.stProgramm);
  std::cout << NMeldungen::cMsg.stmfUser(" Gebrauch: ") << name << " -c File [Options] " << "\n";
  std::cout << "            " << name << " -h help info     " << "\n";
  vfnErfolgszeile();
  vfnKonsolePruefen();
  return 0;
}

// Opens the --streamout log at the place its walk found (see
// NAusgabe::ifnLogOeffnen). False when it cannot be opened.
bool bfnLogOeffnen(const NAusgabe::SAusgabeOrt& ort) {
  bool bEigener = false;
  const int iFd = NAusgabe::ifnLogOeffnen(ort, bEigener);
  if (iFd < 0) return false;
  if (bEigener) iLogEigen = iFd;
  pLogPuffer = std::make_unique<NAusgabe::CDeskriptorPuffer>(iFd, false);
  return true;
}

// The console's text goes on into the open log (the text kept first), and
// sOptions records both buffers.
void vfnInsLog() {
  sOptions.pCoutBuf = NKonsole::pfnEigenerPuffer();
  sOptions.pStreamBuf = pLogPuffer.get();
  if (!NKonsole::bfnWeiterleiten(sOptions.pStreamBuf)) std::cout.setstate(std::ios::badbit);
}

// The files that a run ending early can learn of without writing: those
// that the source lines read so far name (before the run begins to read the
// source: those that all of its lines and its includes name, scanned), and
// those that the libraries they list include, past every file that cannot
// be read. The options' files are known from the start. False when a scan
// could not learn everything.
bool bfnDateienErkunden() {
  std::vector<std::string> vcErkundet;
  const std::vector<std::string>* pvcZeilen = pQuelleBisher != nullptr ? &pQuelleBisher->vcZeilen : nullptr;
  if (pvcZeilen == nullptr) {
    if (stQuelleGenannt.empty()) return true;
    if (!NDatei::bfnQuelleErkunden(stQuelleGenannt, vcErkundet)) return false;
    pvcZeilen = &vcErkundet;
  }
  bool bVollstaendig = true;
  for (const NVelqor::SDateiNennung& nennung : NVelqor::vcfnGenannteDateien(*pvcZeilen)) {
    NAusgabe::vfnEingabeAnkuendigen(nennung.stSektion, nennung.stName);
    if (nennung.bBibliothek && !NDatei::bfnIncludesErkunden(nennung.stName)) bVollstaendig = false;
  }
  return bVollstaendig;
}

// An error exit while the log is still to be opened: the text kept (the
// error's frame and failure line included) goes into the log when it is no
// file the run has learned of, input or output, and the run could learn of
// every file the source and the libraries name (an incomplete scan writes
// over nothing); else, or when the log cannot be opened, to the console,
// closed by a line naming the log that was not written. After it, and after
// every error exit, the console has its own buffer back and the log is
// closed (text it lost counts as lost on the console).
void vfnKonsoleBeimEnde() {
  if (NKonsole::bfnBehaelt()) {
    const bool bVollstaendig = bfnDateienErkunden();
    const std::string path = NBasis::stfnPfad(stLogWartet);
    // One walk finds the log's place, compared and written there.
    const NAusgabe::SAusgabeOrt ort = NAusgabe::sfnAusgabeOrt(path);
    if (bVollstaendig && !NAusgabe::bfnBekannteDatei(ort) && bfnLogOeffnen(ort)) {
      vfnInsLog();
      std::cout.flush();
    } else {
      NKonsole::bfnWeiterleiten(NKonsole::pfnEigenerPuffer());
      std::cout << NMeldungen::cMsg.stmfDatei("Datei: ") << path
                << NMeldungen::cMsg.stmfDatei(" wurde nicht geschrieben") << "\n"
                << std::flush;
    }
  }
  vfnKonsoleZurueck();
  if (!bfnLogSchliessen()) NKonsole::vfnVerloren();
}

// --streamout: from the start of the option handling on, the console's
// text is kept in memory; the log is opened once every file the run reads
// is known (vfnLogAnschliessen), so that it never replaces one of them. An
// error before that point still owes the log its text.
void vfnUmleitung(const std::string& value) {
  stLogWartet = value;
  NKonsole::vfnBehalten();
  NMeldungen::vfnBeimEnde(NMeldungen::eEndeNachSchlusszeile, &vfnKonsoleBeimEnde);
}

// Every file the run reads is known: the log, compared with them, is opened
// and gets the text kept so far and all that follows. A log that cannot be
// opened ends the run with status 8, the text kept on the console.
void vfnLogAnschliessen() {
  if (!NKonsole::bfnBehaelt()) return;
  const std::string path = NBasis::stfnPfad(stLogWartet);
  // One walk finds the log's place, compared and written there.
  const NAusgabe::SAusgabeOrt ort = NAusgabe::sfnAusgabeOrt(path);
  NAusgabe::vfnAusgabePruefen(stLogWartet, ort);
  if (!bfnLogOeffnen(ort)) {
    NKonsole::bfnWeiterleiten(NKonsole::pfnEigenerPuffer());
    NMeldungen::vfnDateiNichtAngelegt(path);
  }
  vfnInsLog();
}

// The outputs that the options name (or leave at their defaults) and that a
// run of this kind may write, and the inputs they name. Announced before any
// other option is handled, so that the end of a run that fails there knows
// them; compared once every option is handled, before the --streamout log
// or any other output is opened.
void vfnOptionsDateienAnkuendigen(const po::variables_map& vm, const SLaufParameter& lauf) {
  using NAusgabe::vfnAusgabeAnkuendigen;
  if (lauf.bConfig) NAusgabe::vfnEingabeAnkuendigen("--config", lauf.stConfig);
  NAusgabe::vfnEingabeAnkuendigen("--importESF", sOptions.stImportESF);
  if (vm.count("streamout")) NAusgabe::vfnKonsoleAnkuendigen("--streamout", vm["streamout"].as<std::string>());
  if (lauf.bPredef) {
    vfnAusgabeAnkuendigen("--predef", sOptions.stPredef);
  } else {
    // Written when there is an ETS export, which the source may name.
    vfnAusgabeAnkuendigen("--addresstable", sOptions.stAddressTable);
    if (lauf.bConfig) {
      vfnAusgabeAnkuendigen("--output", sOptions.stOutput);
      vfnAusgabeAnkuendigen("--asignmenttable", sOptions.stAssignmentTable);
      vfnAusgabeAnkuendigen("--debugtable", sOptions.stDebugTable);
      vfnAusgabeAnkuendigen("--eventlog", sOptions.stEventlog);
      vfnAusgabeAnkuendigen("--json", sOptions.stJson);
      // Written when the source has [Macros] blocks or calls function macros.
      vfnAusgabeAnkuendigen("--macroout", sOptions.stMacroOut);
      vfnAusgabeAnkuendigen("--macrofuncout", sOptions.stMacroFuncOut);
    }
  }
}

// The names that the source's sections give (the ETS export, the
// group-address table, the object file, the macro libraries), compared with
// the others before the first output of the phases is opened. The files
// that #include read are known by now.
void vfnQuellDateienAbgleichen(const NBasis::SQuelltext& quelle) {
  std::string stEts = sOptions.stImportESF;
  if (stEts.empty()) {
    stEts = NEibHelfer::zfnStringUTF8to8859ifWindowsVersion(NVelqor::stfnImportESF(quelle));
    NAusgabe::vfnEingabeAnkuendigen("[ETS-ESF]", stEts);
  }
  if (!stEts.empty() && sOptions.stAddressTable.empty())
    NAusgabe::vfnAusgabeAnkuendigen("[ShowETSAdresses]", NVelqor::stfnGruppenadressenImport(quelle));
  if (sOptions.stOutput.empty())
    NAusgabe::vfnAusgabeAnkuendigen("[Output]",
                                    NEibHelfer::zfnStringUTF8to8859ifWindowsVersion(NVelqor::stfnOutput(quelle)));
  std::vector<std::string> vcLibs;
  NVelqor::ifnMakroLibs(quelle, vcLibs);
  for (const std::string& stLib : vcLibs) NAusgabe::vfnEingabeAnkuendigen("[MacroLibs]", stLib);
  NAusgabe::vfnDateienAbgleichen();
}

// The options that name files, and the work directory they are found in:
// copied into sOptions and announced first of all, none of them has a rule
// that could end the run. With --streamout, the console's text is kept
// from here on.
void vfnDateiOptionen(const po::variables_map& vm, SLaufParameter& lauf) {
  if (vm.count("config")) {
    lauf.bConfig = true;
    lauf.stConfig = vm["config"].as<std::string>();
    stQuelleGenannt = lauf.stConfig;
  }
  if (vm.count("workdir")) sOptions.stWorkDir = vm["workdir"].as<std::string>();
  if (vm.count("addresstable")) sOptions.stAddressTable = vm["addresstable"].as<std::string>();
  if (vm.count("asignmenttable")) sOptions.stAssignmentTable = vm["asignmenttable"].as<std::string>();
  if (vm.count("eventlog")) sOptions.stEventlog = vm["eventlog"].as<std::string>();
  if (vm.count("debugtable")) sOptions.stDebugTable = vm["debugtable"].as<std::string>();
  if (vm.count("macroout")) sOptions.stMacroOut = vm["macroout"].as<std::string>();
  if (vm.count("macrofuncout")) sOptions.stMacroFuncOut = vm["macrofuncout"].as<std::string>();
  if (vm.count("importESF")) sOptions.stImportESF = vm["importESF"].as<std::string>();
  if (vm.count("output")) sOptions.stOutput = vm["output"].as<std::string>();
  if (vm.count("json")) sOptions.stJson = vm["json"].as<std::string>();
  if (vm.count("predef")) {
    lauf.bPredef = true;
    sOptions.stPredef = vm["predef"].as<std::string>();
  }
  vfnOptionsDateienAnkuendigen(vm, lauf);
  if (vm.count("streamout")) vfnUmleitung(vm["streamout"].as<std::string>());
}

// --location: two numbers, a longitude and a latitude within their ranges.
void vfnOrt(const po::variables_map& vm, SLaufParameter& lauf) {
  using NMeldungen::cMsg;
  const auto& werte = vm["location"].as<std::vector<double>>();
  if (werte.size() != 2)
    NMeldungen::vfnAnwenderFehler(NMeldungen::eFehler25, cMsg.stmfUser("-l [--location] erwartet 2 Argumente"));
  if (!NVelqor::bfnLaengengradGueltig(werte[0]) || !NVelqor::bfnBreitengradGueltig(werte[1]))
    NMeldungen::vfnAnwenderFehler(
        NMeldungen::eFehler25,
        cMsg.stmfUser("-l [--location] erwartet Längengrad -180..180 und Breitengrad -90..90"));
  sOptions.dLongitude = werte[0];
  sOptions.dLatitude = werte[1];
  lauf.bLocation = true;
}

// --sortaddresstable: columns within -9..9.
void vfnSortierung(const po::variables_map& vm) {
  sOptions.vcSortAddressTable.clear();
  for (const SGanzzahl& sWert : vm["sortaddresstable"].as<std::vector<SGanzzahl>>())
    sOptions.vcSortAddressTable.push_back(sWert.iWert);
  for (int i : sOptions.vcSortAddressTable) {
    if (i > sOptions.iSortMax || i < -sOptions.iSortMax)
      NMeldungen::vfnAnwenderFehler(
          NMeldungen::eFehler27,
          NMeldungen::cMsg.stmfUser("\n  Ungültige Spalte in der Adresstabelle gewählt. Erlaubt ist [-9:9]"));
  }
}

// --interface and --interface-nat: an IP address (--interface also "GM").
void vfnSchnittstellen(const po::variables_map& vm) {
  using NMeldungen::cMsg;
  if (vm.count("interface")) {
    sOptions.stInterface = vm["interface"].as<std::string>();
    if (!bfnIstIpAdresse(sOptions.stInterface.c_str()) && sOptions.stInterface != "GM")
      NMeldungen::vfnAnwenderFehler(
          NMeldungen::eFehler61,
          cMsg.stmfUser("-f [--interface] erwartet IP Adresse in der Syntax NNN.NNN.NNN.NNN mit (NNN=0..255), "
                        "gefolgt von optionalem [:Portnummer] "));
  }
  if (vm.count("interface-nat")) {
    sOptions.stInterfaceNat = vm["interface-nat"].as<std::string>();
    if (!bfnIstIpAdresse(sOptions.stInterfaceNat.c_str()))
      NMeldungen::vfnAnwenderFehler(
          NMeldungen::eFehler61,
          cMsg.stmfUser("-f [--interface-nat] erwartet IP Adresse in der Syntax NNN.NNN.NNN.NNN (NNN=0..255), "
                        "gefolgt von optionalem [:Portnummer] "));
  }
}

// Copies the options into sOptions: the files first, then the others in
// their fixed order (the first failing check ends the run), then the
// files are compared.
void vfnOptionenUebernehmen(const po::variables_map& vm, SLaufParameter& lauf) {
  vfnDateiOptionen(vm, lauf);
  if (vm.count("debugwebdesign")) sOptions.bDebugWebDesign = true;
  vfnSchnittstellen(vm);
  if (vm.count("oldtable")) {
    sOptions.bOldTable = true;
    NVordefiniert::vfnAlteKonstanten();
  }
  // --noLF is accepted and has no effect.
  if (vm.count("language")) NMeldungen::ifnInitMeldungen(stfnKlein(vm["language"].as<std::string>()));
  if (vm.count("timeout")) sOptions.iTimeout = std::clamp(vm["timeout"].as<SGanzzahl>().iWert, 0, 500);
  if (vm.count("interface-restart"))
    sOptions.uInterfaceRestart = vm["interface-restart"].as<SOhneVorzeichen>().uWert;
  if (vm.count("ntpsync")) sOptions.vcNTP.push_back(vm["ntpsync"].as<std::string>());
  if (vm.count("develpassword")) {
    // The password is a build setting; an empty setting never unlocks developer mode.
    const std::string stPasswort = VELQOR_DEVEL_PASSWORD;
    sOptions.bDeveloperMode = !stPasswort.empty() && vm["develpassword"].as<std::string>() == stPasswort;
  }
  if (vm.count("noDupe")) sOptions.bNoDupe = false;
  if (vm.count("sortaddresstable")) vfnSortierung(vm);
  if (vm.count("verbose")) sOptions.uVerbose = vm["verbose"].as<SOhneVorzeichen>().uWert;
  if (vm.count("nolog")) sOptions.bLanLog = false;
  if (vm.count("location")) vfnOrt(vm, lauf);
  NAusgabe::vfnDateienAbgleichen();
}

// Every file the run reads is known once the ETS export is read: the macro
// libraries are read ahead now, and every output is compared with all of
// them before anything is written (a library's include that is an output
// ends the run here, not where the macros are loaded). Then the
// group-address table (written next) and the --streamout log are checked
// at their gate, and the log is opened. Where a library failed and the
// scan past it could not learn every file they include, the run is bound
// to fail there and nothing is written: neither the table nor the log,
// whose text stays kept for the end of the run. Returns whether the table
// may be written.
bool bfnEingabenBekannt(const NBasis::SQuelltext& quelle, const std::string& stAdressTabelle) {
  std::vector<std::string> vcLibs;
  NVelqor::ifnMakroLibs(quelle, vcLibs);
  const bool bVollstaendig = NMakro::bfnMakroLibsVorablesen(vcLibs);
  NAusgabe::vfnDateienAbgleichen();
  if (!bVollstaendig) return false;
  if (!stAdressTabelle.empty())
    NAusgabe::vfnAusgabePruefen(stAdressTabelle, NAusgabe::sfnAusgabeOrt(NBasis::stfnPfad(stAdressTabelle)));
  vfnLogAnschliessen();
  return true;
}

// The end of a successful run: success line, console checked and back,
// redirect closed.
int ifnErfolg() {
  vfnErfolgszeile();
  vfnKonsoleSchliessen();
  NMeldungen::vfnLaufFertig(0);
  return 0;
}

// The side tables and the object file, each complete or not written at all.
void vfnAusgabeDateien(const NBasis::SQuelltext& quelle, NVelqor::TObjektVektor& vcObjekte,
                       const std::vector<std::string>& vcWebZeilen) {
  if (!sOptions.stDebugTable.empty()) {
    std::ofstream ofDebug;
    NAusgabe::ifnAusgabeAnlegen(sOptions.stDebugTable, ofDebug, false);
    NAusgabe::ifnAusgabeDebugObjekte(vcObjekte, ofDebug);
    NAusgabe::ifnAusgabeAbschliessen(ofDebug);
  }
  if (!sOptions.stEventlog.empty()) {
    std::ofstream ofEventlog;
    NAusgabe::ifnAusgabeAnlegen(sOptions.stEventlog, ofEventlog, true);
    NAusgabe::ifnAusgabeEventlogObjekte(vcObjekte, ofEventlog);
    NAusgabe::ifnAusgabeAbschliessen(ofEventlog);
  }
  // After the passes: the read flags and types go into the object file.
  NVelqor::ifnParseInitGA(quelle, vcObjekte);
  if (sOptions.stOutput.empty())
    NMeldungen::vfnAnwenderFehler(
        NMeldungen::eFehler22,
        NMeldungen::cMsg.stmfUser("!! Fehler !!\n  Ausgabedatei muss in [Output] definiert werden."));
  // The assignment table is in place, and announced, before the object
  // file is begun: an object file that fails (no folder, a full disk, an
  // error in its records) leaves the finished table, and the console has
  // said so before the error.
  std::ofstream ofZuordnung;
  NAusgabe::ifnAusgabeAnlegen(sOptions.stAssignmentTable, ofZuordnung, true);
  NAusgabe::ifnAusgabeZuordnungstabelle(vcObjekte, ofZuordnung);
  NAusgabe::ifnAusgabeAbschliessen(ofZuordnung);
  std::ofstream ofObjekte;
  NAusgabe::ifnAusgabeAnlegen(sOptions.stOutput, ofObjekte, false);
  NAusgabe::ifnAusgabeWebServer(vcWebZeilen, ofObjekte);
  NAusgabe::ifnAusgabeObjekte(vcObjekte, ofObjekte);
  NAusgabe::ifnAusgabeAbschliessen(ofObjekte);
}

// The phases of a run with a source, after the import: macros, sections,
// program and web interface, passes and outputs.
int ifnProgrammPhasen(const SLaufParameter& lauf, NBasis::SQuelltext& quelle, NVelqor::TObjektVektor& vcObjekte,
                      const std::vector<unsigned>& vcImport, const std::string& stAdressTabelle) {
  using NMeldungen::cMsg;
  const std::vector<std::string>& vcVordefiniert = NVordefiniert::vcAusdruecke;
  // The passes reorder the objects: the rows of the second table are found
  // by object, not by their number now.
  std::vector<const NVelqor::CObjekt*> vcImportObjekte;
  vcImportObjekte.reserve(vcImport.size());
  for (unsigned u : vcImport) vcImportObjekte.push_back(vcObjekte[u]);

  NVelqor::cParserZustand.iModus = NVelqor::eModusProgramm;
  NVelqor::cParserZustand.iMakroTiefe = 0;
  NMakro::ifnMakroPhase(quelle);

  // Configuration sections, after the macro phase.
  NVelqor::ifnMailConf(quelle);
  NVelqor::ifnRS232Conf(quelle);
  NVelqor::ifnPerformanceConf(quelle);
  NVelqor::ifnFTPConf(quelle);
  NVelqor::ifnPortsConf(quelle);
  // --ntpsync has already given the value.
  if (sOptions.vcNTP.empty()) NVelqor::ifnNTPConf(quelle);

  // The program, then the web interface.
  if (NVelqor::ifnParse(quelle, vcObjekte) == 0)
    NMeldungen::vfnAnwenderFehler(NMeldungen::eFehler41, cMsg.stmfUser("\n  Sektion [Zarvo] fehlt"));
  std::vector<std::string> vcWebZeilen;
  NWeb::ifnWebPhase(quelle, vcObjekte, vcWebZeilen);
  // The function macros that the statements expanded, if any.
  NMakro::ifnSchreibeExpandierteMakros();

  NVelqor::cParserZustand.uVerschiebeAnfang = static_cast<unsigned>(vcObjekte.size());
  NVelqor::cParserZustand.uVerschiebeEnde = NVelqor::cParserZustand.uVerschiebeAnfang;
  // The version entry, last of all statements.
  NVelqor::ifnParseListe(std::vector<std::string>(vcVordefiniert.end() - 1, vcVordefiniert.end()), vcObjekte);

  // The passes settle types, order and number of the objects.
  NVelqor::vfnSortiereBaum(vcObjekte);
  NVelqor::vfnCheckeMitVorgaben(vcObjekte);
  NVelqor::vfnMinimiereBaum(vcObjekte);

  // After the passes: the location, unless the command line gave it.
  if (!lauf.bLocation) NVelqor::bfnFindeLocation(quelle);

  // The Modbus settings look up declared constants and the settled types
  // of the group addresses the program reads.
  NVelqor::ifnModBusConf(quelle, vcObjekte);

  // The group-address table again, with the types the passes settled.
  if (!stAdressTabelle.empty()) {
    std::cout << cMsg.stmfUser(" Gruppenadressen - Konvertierung Datentypen:") << "\n";
    NAusgabe::ifnAusgabeImportGruppenadressen(NEsf::vcfnImportNummern(vcImportObjekte), vcObjekte, stAdressTabelle);
  }

  // Output: the object file's name comes from --output, else from [Output]
  // (as the sections stand now: a macro may have made one).
  if (sOptions.stOutput.empty()) {
    sOptions.stOutput = NEibHelfer::zfnStringUTF8to8859ifWindowsVersion(NVelqor::stfnOutput(quelle));
    NAusgabe::vfnAusgabeAnkuendigen("[Output]", sOptions.stOutput);
    NAusgabe::vfnDateienAbgleichen();
  }
  vfnAusgabeDateien(quelle, vcObjekte, vcWebZeilen);
  return ifnErfolg();
}

// The phases after the banner, in their fixed order. Errors end the process
// where they are found.
int ifnPhasen(const SLaufParameter& lauf) {
  using NMeldungen::cMsg;
  NVelqor::TObjektVektor vcObjekte;
  const std::vector<std::string>& vcVordefiniert = NVordefiniert::vcAusdruecke;

  // Predefined statements, all but the last (the version entry comes last).
  NStart::vfnVordefinierteObjekte(vcObjekte);
  if (lauf.bPredef) {
    // This run reads no file.
    vfnLogAnschliessen();
    NAusgabe::ifnAusgabeVordefiniert(sOptions.stPredef, vcVordefiniert);
    vfnKonsoleSchliessen();
    NMeldungen::vfnLaufFertig(0);
    return 0;
  }

  // The source text: one entry per statement with its origin, the length of
  // every physical line, and the section ranges.
  NBasis::SQuelltext quelle;
  // Known to the end of a run that ends before every file it reads is
  // known, as far as it is read; forgotten when the phases are left.
  pQuelleBisher = &quelle;
  struct SVergessen {
    ~SVergessen() { pQuelleBisher = nullptr; }
  } vergessen;
  if (lauf.bConfig) {
    NDatei::vfnEinlesenDatei(quelle, lauf.stConfig, NDatei::eDateiQuelle);
    NVelqor::ifnParseSektionen(quelle);
    vfnQuellDateienAbgleichen(quelle);
  }

  // Group addresses: the ETS export becomes objects, and the group-address
  // table, when one is named, is written now and again after the passes.
  std::vector<unsigned> vcImport;
  std::string stAdressTabelle;
  NEsf::ifnImportPhase(quelle, vcObjekte, vcImport, stAdressTabelle, &bfnEingabenBekannt,
                       &NAusgabe::ifnAusgabeImportGruppenadressen, lauf.bConfig);
  NVelqor::cParserZustand.uObjekteVorProgramm = static_cast<unsigned>(vcObjekte.size());

  if (!lauf.bConfig) {
    std::cout << "\n " << cMsg.stmfUser("\n  Warnung: Es wurde keine Datei mit --config definiert und verarbeitet");
    if (!stAdressTabelle.empty())
      NAusgabe::ifnAusgabeImportGruppenadressen(vcImport, vcObjekte, stAdressTabelle);
    return ifnErfolg();
  }
  return ifnProgrammPhasen(lauf, quelle, vcObjekte, vcImport, stAdressTabelle);
}

}  // namespace

bool bfnIstIpAdresse(const char* text) {
  using namespace boost::spirit::classic;
  std::vector<unsigned> vcTeile;
  std::vector<unsigned> vcPort;
  const uint_parser<unsigned, 10, 1, -1> zahl;
  const auto teil = zahl[push_back_a(vcTeile)];
  const parse_info<> info =
      parse(text, teil >> '.' >> teil >> '.' >> teil >> '.' >> teil >> !(ch_p(':') >> zahl[push_back_a(vcPort)]));
  if (!info.full) return false;
  for (unsigned u : vcTeile)
    if (u > 255) return false;
  return vcPort.empty() || vcPort[0] <= 65535;
}

int ifnVelqor(int argc, char** argv) {
  // First of all, before the run opens anything: the descriptors the
  // caller gave, the only ones a name may stand for.
  NAusgabe::vfnDeskriptorenMerken();
  // Before any output: a signal removes unfinished files, a broken pipe is a
  // failed write; the console's text goes through the console buffer.
  NAusgabe::vfnSignaleEinrichten();
  NKonsole::vfnEinrichten();
  vfnSetzeProgrammTexte();
  NMeldungen::ifnInitMeldungen("de");
  NStart::vfnStartup();
  SLaufParameter lauf;
  try {
    po::options_description desc("Options");
    vfnOptionstabelle(desc);
    po::variables_map vm;
    po::store(po::command_line_parser(argc, argv)
                  .options(desc)
                  .extra_style_parser([&desc](std::vector<std::string>& vcArgs) {
                    return vcfnMehrfachWerte(vcArgs, desc);
                  })
                  .run(),
              vm);
    po::notify(vm);
    if (argc < 2 || vm.count("help") || vm.count("version")) return ifnHilfe(vm, desc);
    vfnOptionenUebernehmen(vm, lauf);
    vfnBanner();
    std::cout << "\n" << std::flush;
  } catch (const std::exception& e) {
    // A command-line error is shown on the console, log or not.
    if (NKonsole::bfnBehaelt()) NKonsole::bfnWeiterleiten(NKonsole::pfnEigenerPuffer());
    return NMeldungen::ifnKommandozeilenFehler(e.what());
  }
  std::cout << " " << NMeldungen::cMsg.stmfUser("Keine Haftung für Schäden, die durch die Benutzung des Programms entstehen.")
            << "\n" << std::flush;
  sOptions.bNoDupe = false;
  return ifnPhasen(lauf);
}

}  // namespace NDriver
