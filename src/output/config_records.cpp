#include "output/config_records.h"

#include "output/profile.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <iostream>
#include <iterator>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

#include <boost/lexical_cast.hpp>

#include "diagnostics/messages.h"
#include "base/options.h"

namespace {

using NMeldungen::cMsg;
using NMeldungen::EMeldungenID;

// ---- Data of the block ----

// Width to which the console port labels are filled.
constexpr std::size_t kuLabelBreite = 33;

// The four ports in the order of SOptions::vcPorts: record tag and console label.
struct SPort {
  const char* kstTag;
  const char* kstLabel;
};
const SPort kaPorts[] = {
    {"UPR:", " Setze UDP Eingangsport auf: "},
    {"UPT:", " Setze UDP Ausgangsport auf: "},
    {"TCS:", " Setze TCP Port auf: "},
    {"MOS:", " Setze ModBusTCP Port auf: "},
};

// Tags of the first four [Performance] values; the fourth is right-aligned.
const char* const kaPerformanceTags[] = {"BRK:", "RFM:", "RFR:", "PRR:"};
constexpr std::size_t kuPRRBreite = 5;

// One ModBus setting is a group of eight values; "MBA:" stands twice.
const char* const kaModBusTags[] = {"MBD:", "MBS:", "MBF:", "MBA:", "MBK:", "MBA:", "MBT:", "MBL:"};

// Tags of the six [FTP] values in their order; "FPW:" carries the password,
// the last two are the timeout and the telegram limit.
const char* const kaFTPTags[] = {"FSR:", "FNM:", "FPW:", "FDR:", "FTO:", "FTL:"};

// Tags of the five [MailConf] values in their order; "MPW:" carries the password.
const char* const kaMailTags[] = {"ADR:", "MSR:", "MNM:", "MPW:", "MTS:"};

// One numeric FTP limit: its place in SOptions::vcFTP, its range and its error.
struct SFTPGrenze {
  std::size_t uIndex;
  const char* kstMin;
  const char* kstMax;
  EMeldungenID eFehler;
  const char* kstMeldung;
};
const SFTPGrenze kaFTPGrenzen[] = {
    {4, "60", "86400", NMeldungen::eFehler99, "FTP Parameter Timeout ungültig: "},
    {5, "3000", "30000", NMeldungen::eFehler100, "FTP Parameter Telegrams ungültig: "},
};

// One [RS232] value: record tag, the texts the controller accepts and the
// error that refuses any other text.
struct SRS232Feld {
  const char* kstTag;
  const char* const* pWerte;
  std::size_t uAnzahl;
  EMeldungenID eFehler;
  const char* kstMeldung;
};
const char* const kaBaudraten[] = {"0",    "50",   "75",   "110",   "134",   "150",   "200",
                                   "300",  "600",  "1200", "1800",  "2400",  "4800",  "9600",
                                   "19200", "38400", "57600", "115200", "230400"};
const char* const kaDatenbits[] = {"5", "6", "7", "8"};
const char* const kaStopbits[] = {"1", "2"};
// Only "0" and "1" pass as parity, kept on purpose: project files in use were checked this way.
const char* const kaParitaet[] = {"0", "1"};
const char* const kaFlusskontrolle[] = {"0", "1", "2"};

const SRS232Feld kaRS232Felder[] = {
    {"BPS:", kaBaudraten, std::size(kaBaudraten), NMeldungen::eFehler69, "Baudrate der RS232 Konfiguration ungültig"},
    {"DTB:", kaDatenbits, std::size(kaDatenbits), NMeldungen::eFehler70, "Datenbits der RS232 Konfiguration ungültig"},
    {"STB:", kaStopbits, std::size(kaStopbits), NMeldungen::eFehler71, "Stopbits der RS232 Konfiguration ungültig"},
    {"PAR:", kaParitaet, std::size(kaParitaet), NMeldungen::eFehler72, "Parität der RS232 Konfiguration ungültig"},
    {"FLC:", kaFlusskontrolle, std::size(kaFlusskontrolle), NMeldungen::eFehler73,
     "RTS/CTS Steuerung der RS232 Konfiguration ungültig"},
};

// ---- Helpers ----

// Every error leaves the object file as far as it was written: the stream is
// flushed before the process ends, since exit destroys no open stream.
[[noreturn]] void vfnFehler(std::ostream& gAusgabe, EMeldungenID eFehler, const std::string& stText) {
  gAusgabe.flush();
  NMeldungen::vfnAnwenderFehler(eFehler, stText);
}

[[noreturn]] void vfnIntern(std::ostream& gAusgabe, NMeldungen::EInternalErrorsID eFehler) {
  gAusgabe.flush();
  NMeldungen::vfnInternalError(eFehler);
}

// The section readers deliver complete setting vectors; a shorter one is the
// same broken assumption as an incomplete ModBus group and is not read past.
void vfnMindestens(std::ostream& gAusgabe, const std::vector<std::string>& vcWerte, std::size_t uAnzahl) {
  if (vcWerte.size() < uAnzahl) vfnIntern(gAusgabe, NMeldungen::eIntern148);
}

std::string stfnRechtsbuendig(const std::string& stText, std::size_t uBreite) {
  if (stText.size() >= uBreite) return stText;
  return std::string(uBreite - stText.size(), ' ') + stText;
}

// A double as the standard stream writes it with default settings, whatever
// state or locale the object-file stream is in.
std::string stfnZahl(double dWert) {
  std::ostringstream os;
  os.imbue(std::locale::classic());
  os << dWert;
  return os.str();
}

// Reads the text as a 64-bit unsigned number as Boost.LexicalCast does (a
// leading "-" wraps around); false when it is none.
bool bfnLeseZahl(const std::string& stText, unsigned long long& uWert) {
  return boost::conversion::try_lexical_convert(stText, uWert);
}

bool bfnNurZiffern(const std::string& stText) {
  return !stText.empty() && std::all_of(stText.begin(), stText.end(), [](char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
  });
}

void vfnEntferneLeerraum(std::string& stText) {
  stText.erase(std::remove_if(stText.begin(), stText.end(),
                              [](char c) { return c == ' ' || c == '\t' || c == '\r'; }),
               stText.end());
}

// ---- Steps of the block ----

void vfnPerformanceUndPorts(std::ostream& gAusgabe) {
  const std::vector<std::string>& vcPerformance = sOptions.vcPerformance;
  vfnMindestens(gAusgabe, vcPerformance, 4);
  for (std::size_t i = 0; i < 3; ++i) gAusgabe << kaPerformanceTags[i] << vcPerformance[i] << "\n";
  gAusgabe << kaPerformanceTags[3] << stfnRechtsbuendig(vcPerformance[3], kuPRRBreite) << "\n";
  gAusgabe << "XWS:1" << "\n";

  const std::vector<std::string>& vcPorts = sOptions.vcPorts;
  vfnMindestens(gAusgabe, vcPorts, 4);
  for (std::size_t i = 0; i < 4; ++i) gAusgabe << kaPorts[i].kstTag << vcPorts[i] << "\n";

  std::cout << "\n";
  for (std::size_t i = 0; i < 4; ++i) {
    std::cout << NInternalsAusgabe::kstfnAusrichten(cMsg.stmfUser(kaPorts[i].kstLabel), kuLabelBreite, true) << vcPorts[i]
              << "\n";
  }
  std::cout.flush();
}

void vfnModBus(std::ostream& gAusgabe) {
  const std::vector<std::string>& vcModBus = sOptions.vcModBusConf;
  if (vcModBus.empty()) return;
  std::cout << " " << cMsg.stmfDatei("Schreibe ModBus Konfiguration") << "\n" << std::flush;
  const std::size_t uGruppe = std::size(kaModBusTags);
  for (std::size_t i = 0; i < vcModBus.size(); i += uGruppe) {
    if (vcModBus.size() - i < uGruppe) vfnIntern(gAusgabe, NMeldungen::eIntern148);
    for (std::size_t k = 0; k < uGruppe; ++k) gAusgabe << kaModBusTags[k] << vcModBus[i + k] << "\n";
  }
}

void vfnNTP(std::ostream& gAusgabe) {
  if (sOptions.vcNTP.empty()) return;
  const std::string& stFlag = sOptions.vcNTP.front();
  // Tested before it is written, so that no invalid flag reaches the file.
  if (stFlag != "0" && stFlag != "1") {
    vfnFehler(gAusgabe, NMeldungen::eFehler92,
              cMsg.stmfLaufzeit("Sync NTP Konfiguration ungültig") + ": >" + stFlag + "<");
  }
  gAusgabe << "SNC:" << stFlag << "\n";
}

void vfnFTP(std::ostream& gAusgabe) {
  const std::vector<std::string>& vcFTP = sOptions.vcFTP;
  if (vcFTP.empty()) return;
  vfnMindestens(gAusgabe, vcFTP, std::size(kaFTPTags));

  // A limit that is no number at all is refused before any FTP record is
  // written; one out of range is refused after the six records.
  unsigned long long uWert = 0;
  for (const SFTPGrenze& sGrenze : kaFTPGrenzen) {
    const std::string& stWert = vcFTP[sGrenze.uIndex];
    if (!bfnLeseZahl(stWert, uWert)) {
      vfnFehler(gAusgabe, sGrenze.eFehler, cMsg.stmfLaufzeit(sGrenze.kstMeldung) + ">" + stWert + "<");
    }
  }

  for (std::size_t i = 0; i < std::size(kaFTPTags); ++i) gAusgabe << kaFTPTags[i] << vcFTP[i] << "\n";

  for (const SFTPGrenze& sGrenze : kaFTPGrenzen) {
    bfnLeseZahl(vcFTP[sGrenze.uIndex], uWert);
    const std::string stBereich = std::string(" [") + sGrenze.kstMin + ":" + sGrenze.kstMax + "]";
    std::string stGrund;
    if (uWert > boost::lexical_cast<unsigned long long>(sGrenze.kstMax)) {
      stGrund = cMsg.stmfLaufzeit("Vorgabewert zu groß für gegebenen Datentyp") + stBereich;
    } else if (uWert < boost::lexical_cast<unsigned long long>(sGrenze.kstMin)) {
      stGrund = cMsg.stmfLaufzeit("Vorgabewert zu klein für gegebenen Datentyp") + stBereich;
    } else {
      continue;
    }
    vfnFehler(gAusgabe, sGrenze.eFehler, cMsg.stmfLaufzeit(sGrenze.kstMeldung) + stGrund);
  }
}

void vfnRS232(std::ostream& gAusgabe) {
  std::vector<std::string>& vcRS232 = sOptions.vcRS232;
  vfnMindestens(gAusgabe, vcRS232, std::size(kaRS232Felder));
  gAusgabe << "\n";
  for (std::size_t i = 0; i < std::size(kaRS232Felder); ++i) vfnEntferneLeerraum(vcRS232[i]);

  for (std::size_t i = 0; i < std::size(kaRS232Felder); ++i) {
    const SRS232Feld& sFeld = kaRS232Felder[i];
    const std::string& stWert = vcRS232[i];
    const bool bGueltig = std::find(sFeld.pWerte, sFeld.pWerte + sFeld.uAnzahl, stWert) != sFeld.pWerte + sFeld.uAnzahl;
    // A value that is no number is not written; a number is written, then tested.
    if (bfnNurZiffern(stWert)) gAusgabe << sFeld.kstTag << stWert << "\n";
    if (!bGueltig) vfnFehler(gAusgabe, sFeld.eFehler, cMsg.stmfSyntax(sFeld.kstMeldung) + ": >" + stWert + "<");
  }
  gAusgabe << "\n";
}

void vfnSchnittstelle(std::ostream& gAusgabe) {
  if (sOptions.stInterface == "GM") {
    gAusgabe << "IFT:0x02" << "\n";
  } else if (!sOptions.stInterface.empty()) {
    gAusgabe << "IFT:0x01:" << sOptions.stInterface << "\n";
    if (!sOptions.vcRS232.empty()) vfnRS232(gAusgabe);
  } else if (!sOptions.stInterfaceNat.empty()) {
    gAusgabe << "IFT:0x03:" << sOptions.stInterfaceNat << "\n";
  } else {
    gAusgabe << "IFT:0x00" << "\n";
  }
}

void vfnMail(std::ostream& gAusgabe) {
  const std::vector<std::string>& vcMail = sOptions.vcMailConf;
  if (vcMail.empty()) return;
  vfnMindestens(gAusgabe, vcMail, std::size(kaMailTags));
  for (std::size_t i = 0; i < std::size(kaMailTags); ++i) gAusgabe << kaMailTags[i] << vcMail[i] << "\n";
}

}  // namespace

namespace NAusgabe {

int ifnAusgabeKonfiguration(std::ostream& gAusgabe) {
  if (sOptions.bLanLog) gAusgabe << "LOG:1" << "\n";
  vfnPerformanceUndPorts(gAusgabe);
  vfnModBus(gAusgabe);
  gAusgabe << "# " << "\n";
  vfnNTP(gAusgabe);
  vfnFTP(gAusgabe);
  vfnSchnittstelle(gAusgabe);
  gAusgabe << "RST:" << std::to_string(sOptions.uInterfaceRestart) << "\n";
  gAusgabe << "LNG:" << stfnZahl(sOptions.dLongitude) << "\n";
  gAusgabe << "LAT:" << stfnZahl(sOptions.dLatitude) << "\n";
  gAusgabe << "TTO:" << std::to_string(sOptions.iTimeout) << "\n";
  vfnMail(gAusgabe);
  gAusgabe.flush();
  return 1;
}

}  // namespace NAusgabe
