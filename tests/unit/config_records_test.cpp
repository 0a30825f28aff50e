/*
 * Tests for ifnAusgabeKonfiguration, which reads the global sOptions record and writes it as
 * "KEY:value" records to an object-file stream, printing port and ModBus notices to the console.
 * The CKonfiguration fixture resets that record before and after each test, and stfnBlock captures
 * both outputs of one call. Parameterised suites vary the interface settings and the invalid
 * inputs. For an invalid input, the death tests check four things: the process ends with the error
 * number as its exit status, it prints a user or internal error frame, and the file keeps exactly
 * the records written before the check. CEnglisch fills every message catalogue with marker texts,
 * which shows the catalogue each console or error text comes from.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "diagnostics/messages.h"
#include "base/options.h"
#include "lauf_ende_helfer.h"
#include "output/config_records.h"

namespace {

using NAusgabe::ifnAusgabeKonfiguration;
using Texte = std::vector<std::string>;

// The block of a run with default settings, up to the interface record.
const std::string kstKopf =
    "LOG:1\n"
    "BRK:20\n"
    "RFM:250\n"
    "RFR:15\n"
    "PRR:60000\n"
    "XWS:1\n"
    "UPR:4806\n"
    "UPT:4807\n"
    "TCS:4809\n"
    "MOS:502\n"
    "# \n";
// The block of a run with default settings, after the interface record.
const std::string kstFuss =
    "RST:0\n"
    "LNG:11.07\n"
    "LAT:49.68\n"
    "TTO:150\n";

// The console port lines of the default ports: labels filled to 33 characters.
const std::string kstKonsolePorts =
    "\n"
    " Setze UDP Eingangsport auf:     4806\n"
    " Setze UDP Ausgangsport auf:     4807\n"
    " Setze TCP Port auf:             4809\n"
    " Setze ModBusTCP Port auf:       502\n";

// Valid RS232 settings. sfRS232 replaces one entry by index: 0 baud, 1 data bits, 2 stop bits, 3
// parity, 4 flow control.
const Texte kvcRS232Gut = {"9600", "8", "1", "0", "0"};
// Valid FTP settings; entry 4 is the timeout and entry 5 the telegram limit, checked against
// [60:86400] and [3000:30000].
const Texte kvcFTPGut = {"ftp.example.org", "zarvo", "FtpGeheim", "/log", "600", "5000"};
// Valid mail settings, written after the TTO record as ADR, MSR, MNM, MPW and MTS.
const Texte kvcMailGut = {"zarvo@example.org", "smtp.example.org", "zarvo", "MailGeheim", "1"};

// Every test starts from the options record of a fresh run and leaves it so:
// the record is global to the whole test binary.
class CKonfiguration : public ::testing::Test {
 protected:
  // sOptions is shared by every test in the binary, so it is reset before each test and again
  // after it.
  void SetUp() override { NBasis::vfnOptionenZuruecksetzen(); }
  void TearDown() override { NBasis::vfnOptionenZuruecksetzen(); }

  // Writes the block into a string; the console output goes to stKonsole.
  static std::string stfnBlock(std::string* pKonsole = nullptr) {
    // The records go to this string stream; the console output is captured separately.
    std::ostringstream gAusgabe;
    ::testing::internal::CaptureStdout();
    const int iErgebnis = ifnAusgabeKonfiguration(gAusgabe);
    const std::string stKonsole = ::testing::internal::GetCapturedStdout();
    // Checked here so every caller also checks that a successful write returns 1.
    EXPECT_EQ(iErgebnis, 1);
    if (pKonsole != nullptr) *pKonsole = stKonsole;
    return gAusgabe.str();
  }

};

// ---- The block written in full ----

TEST_F(CKonfiguration, DefaultSettingsGiveTheDefaultBlockAndPortLines) {
  // The LOG record appears only when bLanLog is set.
  struct SFall {
    bool bLanLog;
    std::string stErwartet;
  };
  const SFall kaFaelle[] = {
      {true, kstKopf + "IFT:0x00\n" + kstFuss},
      {false, kstKopf.substr(std::string("LOG:1\n").size()) + "IFT:0x00\n" + kstFuss},
  };
  for (const SFall& sFall : kaFaelle) {
    SCOPED_TRACE(sFall.bLanLog);
    // The console port lines do not depend on bLanLog, so both cases expect the same console text.
    sOptions.bLanLog = sFall.bLanLog;
    std::string stKonsole;
    EXPECT_EQ(stfnBlock(&stKonsole), sFall.stErwartet);
    EXPECT_EQ(stKonsole, kstKonsolePorts);
  }
}

// Fills every section, so the expected text shows each record and the order sections are written
// in.
TEST_F(CKonfiguration, EverySectionFilledGivesEveryRecordInOrder) {
  // The fourth value is written as PRR right-aligned to five characters, so 600 appears as two
  // blanks followed by 600.
  sOptions.vcPerformance = {"10", "100", "60", "600", "95000"};
  sOptions.vcPorts = {"5000", "5001", "8080", "1502"};
  // Two groups of eight values give two blocks of eight records, written before the "# " line.
  sOptions.vcModBusConf = {"d1", "s1", "f1", "a1", "k1", "b1", "t1", "l1",
                           "d2", "s2", "f2", "a2", "k2", "b2", "t2", "l2"};
  sOptions.vcNTP = {"1"};
  sOptions.vcFTP = kvcFTPGut;
  // An IP interface with a port gives IFT:0x01 with the text after it, followed by the RS232
  // block.
  sOptions.stInterface = "192.168.0.10:3671";
  sOptions.vcRS232 = kvcRS232Gut;
  sOptions.uInterfaceRestart = 3600;
  sOptions.dLongitude = 7.5;
  // The latitude is written with six significant digits, so 48.123456789 becomes 48.1235.
  sOptions.dLatitude = 48.123456789;
  sOptions.iTimeout = 0;
  sOptions.vcMailConf = kvcMailGut;

  std::string stKonsole;
  EXPECT_EQ(stfnBlock(&stKonsole),
            "LOG:1\n"
            "BRK:10\nRFM:100\nRFR:60\nPRR:  600\n"
            "XWS:1\n"
            "UPR:5000\nUPT:5001\nTCS:8080\nMOS:1502\n"
            "MBD:d1\nMBS:s1\nMBF:f1\nMBA:a1\nMBK:k1\nMBA:b1\nMBT:t1\nMBL:l1\n"
            "MBD:d2\nMBS:s2\nMBF:f2\nMBA:a2\nMBK:k2\nMBA:b2\nMBT:t2\nMBL:l2\n"
            "# \n"
            "SNC:1\n"
            "FSR:ftp.example.org\nFNM:zarvo\nFPW:FtpGeheim\nFDR:/log\nFTO:600\nFTL:5000\n"
            "IFT:0x01:192.168.0.10:3671\n"
            "\nBPS:9600\nDTB:8\nSTB:1\nPAR:0\nFLC:0\n\n"
            "RST:3600\nLNG:7.5\nLAT:48.1235\nTTO:0\n"
            "ADR:zarvo@example.org\nMSR:smtp.example.org\nMNM:zarvo\nMPW:MailGeheim\nMTS:1\n");
  // A console line for the ModBus configuration appears only when ModBus groups are present.
  EXPECT_EQ(stKonsole,
            "\n"
            " Setze UDP Eingangsport auf:     5000\n"
            " Setze UDP Ausgangsport auf:     5001\n"
            " Setze TCP Port auf:             8080\n"
            " Setze ModBusTCP Port auf:       1502\n"
            " Schreibe ModBus Konfiguration\n");
  // The passwords go to the controller through the file, never to the console.
  EXPECT_EQ(stKonsole.find("Geheim"), std::string::npos);
}

// Puts the stream into hex, fixed and one-decimal mode before the call. The expected decimal 255
// and 16 and the unchanged 11.07 and 49.68 show that each number is written in its own format.
TEST_F(CKonfiguration, NumbersIgnoreTheStateOfTheObjectFileStream) {
  sOptions.uInterfaceRestart = 255;
  sOptions.iTimeout = 16;
  std::ostringstream gAusgabe;
  gAusgabe << std::hex << std::fixed << std::setprecision(1);
  ::testing::internal::CaptureStdout();
  ifnAusgabeKonfiguration(gAusgabe);
  ::testing::internal::GetCapturedStdout();
  // The interface is empty, so only IFT:0x00 lies between the header and the footer.
  EXPECT_EQ(gAusgabe.str(), kstKopf + "IFT:0x00\nRST:255\nLNG:11.07\nLAT:49.68\nTTO:16\n");
}

// Both valid flags appear as SNC right after the "# " line, before IFT.
TEST_F(CKonfiguration, NtpFlagZeroAndOneAreWrittenAfterTheHashLine) {
  for (const char* kstFlag : {"0", "1"}) {
    SCOPED_TRACE(kstFlag);
    sOptions.vcNTP = {kstFlag};
    EXPECT_EQ(stfnBlock(), kstKopf + "SNC:" + kstFlag + "\nIFT:0x00\n" + kstFuss);
  }
}

// The bounds themselves pass: 60 and 86400 for the timeout, 3000 and 30000 for the telegram limit.
TEST_F(CKonfiguration, FtpLimitsAcceptTheirBounds) {
  const std::pair<std::string, std::string> kaGrenzen[] = {{"60", "3000"}, {"86400", "30000"}};
  for (const auto& pGrenze : kaGrenzen) {
    SCOPED_TRACE(pGrenze.first);
    sOptions.vcFTP = kvcFTPGut;
    sOptions.vcFTP[4] = pGrenze.first;
    sOptions.vcFTP[5] = pGrenze.second;
    EXPECT_EQ(stfnBlock(), kstKopf + "FSR:ftp.example.org\nFNM:zarvo\nFPW:FtpGeheim\nFDR:/log\nFTO:" +
                               pGrenze.first + "\nFTL:" + pGrenze.second + "\nIFT:0x00\n" + kstFuss);
  }
}

// ---- Interface records ----

struct SSchnittstelle {
  // Used as the test-name suffix and by PrintTo.
  const char* kstName;
  std::string stInterface;
  std::string stInterfaceNat;
  Texte vcRS232;
  std::string stErwartet;  // the records between "# " and "RST:"
  Texte vcRS232Danach;     // the stored [RS232] values after the block
};

// gtest prints this name for a failed case instead of a byte dump of the struct.
void PrintTo(const SSchnittstelle& sFall, std::ostream* pAus) { *pAus << sFall.kstName; }

class CSchnittstelle : public CKonfiguration, public ::testing::WithParamInterface<SSchnittstelle> {};

// The interface fields decide the IFT record and whether the RS232 block follows. The stored
// vector is checked as well, because writing may rewrite it.
TEST_P(CSchnittstelle, WritesTheInterfaceRecordAndTheRS232BlockOnlyAfterAnIp) {
  const SSchnittstelle& sFall = GetParam();
  sOptions.stInterface = sFall.stInterface;
  sOptions.stInterfaceNat = sFall.stInterfaceNat;
  sOptions.vcRS232 = sFall.vcRS232;
  EXPECT_EQ(stfnBlock(), kstKopf + sFall.stErwartet + kstFuss);
  EXPECT_EQ(sOptions.vcRS232, sFall.vcRS232Danach);
}

// Leading and trailing blanks, tabs and carriage returns. After an IP interface they are stripped
// both in the records and in the stored vector; after GM the vector is left untouched.
const Texte kvcRS232Leerraum = {" 9600 ", "\t7", "2\r", " 1\t\r", "2 "};
const Texte kvcRS232Bereinigt = {"9600", "7", "2", "1", "2"};
// The RS232 block of the valid values, framed by empty lines.
const std::string kstRS232Block = "\nBPS:9600\nDTB:8\nSTB:1\nPAR:0\nFLC:0\n\n";

// From the rows: no interface gives 0x00, an IP gives 0x01 with its text, GM gives 0x02 with no
// text, and a NAT address alone gives 0x03 with its text. GM and IP both win over a NAT address,
// and only the IP cases write the RS232 block.
INSTANTIATE_TEST_SUITE_P(
    Varianten, CSchnittstelle,
    ::testing::Values(
        SSchnittstelle{"None", "", "", {}, "IFT:0x00\n", {}},
        SSchnittstelle{"NoneWithRS232", "", "", kvcRS232Gut, "IFT:0x00\n", kvcRS232Gut},
        SSchnittstelle{"Ip", "192.168.0.10", "", {}, "IFT:0x01:192.168.0.10\n", {}},
        SSchnittstelle{"IpWithRS232", "192.168.0.10", "", kvcRS232Gut, "IFT:0x01:192.168.0.10\n" + kstRS232Block,
                       kvcRS232Gut},
        SSchnittstelle{"IpPortWithRS232", "192.168.0.10:3671", "", kvcRS232Gut,
                       "IFT:0x01:192.168.0.10:3671\n" + kstRS232Block, kvcRS232Gut},
        SSchnittstelle{"IpWithBlanksInRS232", "192.168.0.10", "", kvcRS232Leerraum,
                       "IFT:0x01:192.168.0.10\n\nBPS:9600\nDTB:7\nSTB:2\nPAR:1\nFLC:2\n\n", kvcRS232Bereinigt},
        SSchnittstelle{"Gm", "GM", "", {}, "IFT:0x02\n", {}},
        SSchnittstelle{"GmWithRS232", "GM", "", kvcRS232Leerraum, "IFT:0x02\n", kvcRS232Leerraum},
        SSchnittstelle{"GmWithNat", "GM", "10.0.0.1", {}, "IFT:0x02\n", {}},
        SSchnittstelle{"Nat", "", "10.0.0.1:3671", {}, "IFT:0x03:10.0.0.1:3671\n", {}},
        SSchnittstelle{"NatWithRS232", "", "10.0.0.1", kvcRS232Gut, "IFT:0x03:10.0.0.1\n", kvcRS232Gut},
        SSchnittstelle{"IpAndNat", "192.168.0.10", "10.0.0.1", {}, "IFT:0x01:192.168.0.10\n", {}}),
    [](const ::testing::TestParamInfo<SSchnittstelle>& info) { return std::string(info.param.kstName); });

// ---- Errors: the process ends, the file keeps what was written ----

// Writes the block into the file with the console sent to the error stream,
// so that a death test can match the message.
void vfnBlockInDatei(const std::string& stPfad) {
  // Sends the console to the error stream, because a death test matches its pattern against what
  // the child writes to stderr.
  std::cout.rdbuf(std::cerr.rdbuf());
  // Truncation makes the file start empty, so after the exit it holds only this run's records;
  // binary mode keeps each "\n" as written.
  std::ofstream gAusgabe(stPfad, std::ios::binary | std::ios::trunc);
  ifnAusgabeKonfiguration(gAusgabe);
}

std::string stfnDatei(const std::string& stPfad) {
  std::ifstream gEin(stPfad, std::ios::binary);
  // Reads the whole file, giving an empty string when it does not exist.
  return std::string(std::istreambuf_iterator<char>(gEin), std::istreambuf_iterator<char>());
}

// One file per case name under gtest's temporary directory.
std::string stfnPfad(const std::string& stName) { return ::testing::TempDir() + "velqor_cfgrec_" + stName + ".txt"; }

// The text as a POSIX regular expression that matches exactly it.
std::string stfnRegex(const std::string& stText) {
  std::string st;
  for (char c : stText) {
    // Escapes every POSIX extended-regex metacharacter, so "EC:(1)" becomes "EC:\(1\)" and matches
    // only itself.
    if (std::string(".[]()*+?{}|^$\\").find(c) != std::string::npos) st += '\\';
    st += c;
  }
  return st;
}

// The user-error frame of a message and its number.
std::string stfnAnwenderFehler(const std::string& stText, int iNummer) {
  // The user-error frame: a header line, the message indented by two blanks, then "EC:" with the
  // number.
  return stfnRegex("\n!! Anwendungsfehler !!\n  " + stText + "\n EC:" + std::to_string(iNummer) + "\n");
}

std::string stfnInternerFehler(int iNummer) {
  // The internal-error frame carries no message, only the number.
  return stfnRegex("\n Internal Error\n Please report this bug\n EC:" + std::to_string(iNummer) + "\n");
}

// One run that ends with an error: the settings vector it fills, the
// interface, the error and the object file as far as it is written.
struct SFehlerFall {
  const char* kstName;
  // Pointer to the SOptions vector this case overwrites, so one table can vary any section.
  Texte SOptions::*pVektor;
  Texte vcWerte;
  std::string stInterface;
  int iNummer;
  std::string stMeldung;  // the user message; empty for an internal error
  std::string stDatei;
};

void PrintTo(const SFehlerFall& sFall, std::ostream* pAus) { *pAus << sFall.kstName; }

class CFehlerDeathTest : public CKonfiguration, public ::testing::WithParamInterface<SFehlerFall> {};

TEST_P(CFehlerDeathTest, EndsTheRunAndKeepsWhatWasWritten) {
  const SFehlerFall& sFall = GetParam();
  // Only the chosen vector changes; all other settings keep the defaults from SetUp.
  sOptions.*sFall.pVektor = sFall.vcWerte;
  sOptions.stInterface = sFall.stInterface;
  const std::string stPfad = stfnPfad(sFall.kstName);
  // Removes a file left from an earlier run, so stale content cannot satisfy stDatei.
  std::remove(stPfad.c_str());
  // An empty message selects the internal-error frame.
  const std::string stRegex = sFall.stMeldung.empty() ? stfnInternerFehler(sFall.iNummer)
                                                      : stfnAnwenderFehler(sFall.stMeldung, sFall.iNummer);
  // The exit status must equal the error number.
  EXPECT_EXIT(vfnBlockInDatei(stPfad), ::testing::ExitedWithCode(sFall.iNummer), stRegex);
  // The parent reads the file after the child has ended, so each record has to reach the file
  // before the process exits.
  EXPECT_EQ(stfnDatei(stPfad), sFall.stDatei);
}

std::string stfnName(const ::testing::TestParamInfo<SFehlerFall>& sInfo) { return sInfo.param.kstName; }

// The text vector with entry i replaced.
Texte vcfMit(Texte vcWerte, std::size_t i, const std::string& stWert) {
  // Takes the vector by value and returns the changed copy, leaving the shared valid vectors
  // unchanged.
  vcWerte[i] = stWert;
  return vcWerte;
}

// [RS232] after an IP interface: a number is written, then tested; a value
// that is no number is not written.
const std::string kstIp = "192.168.0.10";
// Header, IP record and the empty line that opens the RS232 block.
const std::string kstRS232Anfang = kstKopf + "IFT:0x01:192.168.0.10\n\n";
SFehlerFall sfRS232(const char* kstName, std::size_t i, const std::string& stWert, int iNummer,
                    const std::string& stMeldung, const std::string& stGeschrieben) {
  // The expected file is the opening plus whatever records the case writes before the check ends
  // the run.
  return {kstName, &SOptions::vcRS232, vcfMit(kvcRS232Gut, i, stWert), kstIp, iNummer, stMeldung,
          kstRS232Anfang + stGeschrieben};
}

INSTANTIATE_TEST_SUITE_P(
    RS232, CFehlerDeathTest,
    ::testing::Values(
        sfRS232("Baud9601", 0, "9601", 69, "Baudrate der RS232 Konfiguration ungültig: >9601<", "BPS:9601\n"),
        sfRS232("Baud09600", 0, "09600", 69, "Baudrate der RS232 Konfiguration ungültig: >09600<", "BPS:09600\n"),
        sfRS232("Baud9600baud", 0, "9600baud", 69, "Baudrate der RS232 Konfiguration ungültig: >9600baud<", ""),
        sfRS232("DataBits9", 1, "9", 70, "Datenbits der RS232 Konfiguration ungültig: >9<", "BPS:9600\nDTB:9\n"),
        sfRS232("StopBits0", 2, " 0 ", 71, "Stopbits der RS232 Konfiguration ungültig: >0<",
                "BPS:9600\nDTB:8\nSTB:0\n"),
        sfRS232("Parity2", 3, "2", 72, "Parität der RS232 Konfiguration ungültig: >2<",
                "BPS:9600\nDTB:8\nSTB:1\nPAR:2\n"),
        sfRS232("ParityNone", 3, "none", 72, "Parität der RS232 Konfiguration ungültig: >none<",
                "BPS:9600\nDTB:8\nSTB:1\n"),
        sfRS232("Flow3", 4, "3", 73, "RTS/CTS Steuerung der RS232 Konfiguration ungültig: >3<",
                "BPS:9600\nDTB:8\nSTB:1\nPAR:0\nFLC:3\n"),
        sfRS232("FlowBlanksOnly", 4, " \t", 73, "RTS/CTS Steuerung der RS232 Konfiguration ungültig: ><",
                "BPS:9600\nDTB:8\nSTB:1\nPAR:0\n")),
    stfnName);

// NTP flags other than "0" and "1" never reach the file.
SFehlerFall sfNTP(const char* kstName, const std::string& stFlag) {
  // An invalid flag is refused before SNC is written, so the file ends after the header.
  return {kstName, &SOptions::vcNTP, {stFlag}, "", 92, "Sync NTP Konfiguration ungültig: >" + stFlag + "<", kstKopf};
}

INSTANTIATE_TEST_SUITE_P(NTP, CFehlerDeathTest,
                         ::testing::Values(sfNTP("Flag2", "2"), sfNTP("FlagYes", "yes"), sfNTP("Flag01", "01"),
                                           sfNTP("FlagEmpty", "")),
                         stfnName);

// FTP limits: out of range after the six records; no number before them.
const std::string kstZuKlein = "Vorgabewert zu klein für gegebenen Datentyp";
const std::string kstZuGross = "Vorgabewert zu groß für gegebenen Datentyp";
const std::string kstTimeout = "FTP Parameter Timeout ungültig: ";
const std::string kstTelegramme = "FTP Parameter Telegrams ungültig: ";

// When bGeschrieben is true, all six FTP records are written before the range check fails; when
// false, the parse fails before any FTP record.
SFehlerFall sfFTP(const char* kstName, const std::string& stTimeout, const std::string& stTelegramme, int iNummer,
                  const std::string& stMeldung, bool bGeschrieben) {
  const std::string stRecords = "FSR:ftp.example.org\nFNM:zarvo\nFPW:FtpGeheim\nFDR:/log\nFTO:" + stTimeout +
                                "\nFTL:" + stTelegramme + "\n";
  return {kstName,  &SOptions::vcFTP, vcfMit(vcfMit(kvcFTPGut, 4, stTimeout), 5, stTelegramme), "", iNummer,
          stMeldung, kstKopf + (bGeschrieben ? stRecords : "")};
}

INSTANTIATE_TEST_SUITE_P(
    FTP, CFehlerDeathTest,
    ::testing::Values(
        sfFTP("Timeout59", "59", "5000", 99, kstTimeout + kstZuKlein + " [60:86400]", true),
        sfFTP("Timeout90000", "90000", "5000", 99, kstTimeout + kstZuGross + " [60:86400]", true),
        sfFTP("TimeoutMinus1", "-1", "5000", 99, kstTimeout + kstZuGross + " [60:86400]", true),
        sfFTP("Telegrams2999", "600", "2999", 100, kstTelegramme + kstZuKlein + " [3000:30000]", true),
        sfFTP("Telegrams30001", "600", "30001", 100, kstTelegramme + kstZuGross + " [3000:30000]", true),
        sfFTP("TimeoutAbc", "abc", "5000", 99, kstTimeout + ">abc<", false),
        sfFTP("TimeoutBlank", " 600", "5000", 99, kstTimeout + "> 600<", false),
        sfFTP("TimeoutTooBigForAnyNumber", "99999999999999999999", "5000", 99,
              kstTimeout + ">99999999999999999999<", false),
        sfFTP("TelegramsEmpty", "600", "", 100, kstTelegramme + "><", false),
        sfFTP("TelegramsFraction", "600", "3000.5", 100, kstTelegramme + ">3000.5<", false),
        sfFTP("BothBadTimeoutFirst", "59", "2999", 99, kstTimeout + kstZuKlein + " [60:86400]", true)),
    stfnName);

// ModBus settings come in groups of eight; an incomplete group is internal
// error 148 after the complete groups before it.
Texte vcfZahlen(std::size_t uAnzahl) {
  // The values 0 to n-1, so each written ModBus record shows its own index.
  Texte vc;
  for (std::size_t i = 0; i < uAnzahl; ++i) vc.push_back(std::to_string(i));
  return vc;
}
// ModBus records come before the "# " line, so a failed group leaves the file ending before it.
const std::string kstKopfOhneHash = kstKopf.substr(0, kstKopf.find("# \n"));
const std::string kstGruppe1 = "MBD:0\nMBS:1\nMBF:2\nMBA:3\nMBK:4\nMBA:5\nMBT:6\nMBL:7\n";
const std::string kstGruppe2 = "MBD:8\nMBS:9\nMBF:10\nMBA:11\nMBK:12\nMBA:13\nMBT:14\nMBL:15\n";

INSTANTIATE_TEST_SUITE_P(
    ModBus, CFehlerDeathTest,
    ::testing::Values(SFehlerFall{"Entries12", &SOptions::vcModBusConf, vcfZahlen(12), "", 148, "",
                                  kstKopfOhneHash + kstGruppe1},
                      SFehlerFall{"Entries7", &SOptions::vcModBusConf, vcfZahlen(7), "", 148, "", kstKopfOhneHash},
                      SFehlerFall{"Entries17", &SOptions::vcModBusConf, vcfZahlen(17), "", 148, "",
                                  kstKopfOhneHash + kstGruppe1 + kstGruppe2}),
    stfnName);

// A settings vector shorter than its records is never read past its end.
INSTANTIATE_TEST_SUITE_P(
    ShortVector, CFehlerDeathTest,
    ::testing::Values(
        SFehlerFall{"Performance3", &SOptions::vcPerformance, {"20", "250", "15"}, "", 148, "", "LOG:1\n"},
        SFehlerFall{"Ports3", &SOptions::vcPorts, {"4806", "4807", "4809"}, "", 148, "",
                    kstKopf.substr(0, kstKopf.find("UPR:"))},
        SFehlerFall{"FTP5", &SOptions::vcFTP, {"ftp.example.org", "zarvo", "FtpGeheim", "/log", "600"}, "", 148,
                    "", kstKopf},
        SFehlerFall{"RS232_4", &SOptions::vcRS232, {"9600", "8", "1", "0"}, kstIp, 148, "",
                    kstKopf + "IFT:0x01:192.168.0.10\n"},
        SFehlerFall{"Mail4", &SOptions::vcMailConf, {"zarvo@example.org", "smtp.example.org", "zarvo", "MailGeheim"},
                    "", 148, "", kstKopf + "IFT:0x00\n" + kstFuss}),
    stfnName);

// ---- Each text through the accessor of its catalogue ----

// Switches to English with marker rows: every key below translates, in
// catalogue n, to "K", n, ":" and the key, so the output shows which accessor
// was used. Puts the message object back when it goes.
class CEnglisch {
 public:
  // Sets the language and replaces every catalogue with marker texts. Each key below then
  // translates in catalogue n to "K", n, ":" and the key, which shows the catalogue a text came
  // from.
  CEnglisch() {
    const char* const kaSchluessel[] = {
        "\n!! Anwendungsfehler !!\n", " wurde mit Fehler beendet.", " Setze UDP Eingangsport auf: ",
        " Setze UDP Ausgangsport auf: ", " Setze TCP Port auf: ", " Setze ModBusTCP Port auf: ",
        "Schreibe ModBus Konfiguration", "Baudrate der RS232 Konfiguration ungültig",
        "Sync NTP Konfiguration ungültig", "FTP Parameter Timeout ungültig: ",
        "Vorgabewert zu klein für gegebenen Datentyp"};
    NMeldungen::cMsg.stSprache = "usa";
    // Fresh, empty catalogues, so no loaded text sits beside the markers.
    NMeldungen::cMsg.vcKataloge.assign(NMeldungen::eKatAnzahl, NMeldungen::SMeldung());
    for (int n = 0; n < NMeldungen::eKatAnzahl; ++n) {
      for (const char* kstSchluessel : kaSchluessel) {
        NMeldungen::cMsg.vcKataloge[n].mpText[kstSchluessel] = "K" + std::to_string(n) + ":" + kstSchluessel;
      }
    }
  }
  // Restores the message object when the scope ends.
  ~CEnglisch() { NMeldungen::vfnMeldungenZuruecksetzen(); }
  // Copying is deleted, so only one object restores the message object.
  CEnglisch(const CEnglisch&) = delete;
  CEnglisch& operator=(const CEnglisch&) = delete;

 private:
};

TEST_F(CKonfiguration, PortLinesUseTheUserCatalogueAndModBusTheFileCatalogue) {
  // One group of eight values, so the ModBus console line is written.
  sOptions.vcModBusConf = vcfZahlen(8);
  // Valid values translate no error text, so no catalogue notice appears.
  sOptions.vcNTP = {"1"};
  sOptions.vcFTP = kvcFTPGut;
  sOptions.stInterface = kstIp;
  sOptions.vcRS232 = kvcRS232Gut;
  std::string stKonsole;
  {
    // The markers are in place only while the block is written; the destructor restores the
    // catalogues before the checks.
    CEnglisch cEnglisch;
    stfnBlock(&stKonsole);
  }
  // Port labels come from catalogue 2 and the ModBus line from catalogue 3. The label " Setze UDP
  // Eingangsport auf: " has 29 characters, so with the 3-character marker it has 32 and is padded
  // to 33, which leaves two blanks before 4806.
  EXPECT_EQ(stKonsole,
            "\n"
            "K2: Setze UDP Eingangsport auf:  4806\n"
            "K2: Setze UDP Ausgangsport auf:  4807\n"
            "K2: Setze TCP Port auf:          4809\n"
            "K2: Setze ModBusTCP Port auf:    502\n"
            " K3:Schreibe ModBus Konfiguration\n");
}

// The frame header is taken from catalogue 2. The RS232 message comes from catalogue 1, and the
// NTP and FTP messages from catalogue 4. The FTP text joins two translated parts and appends the
// range untranslated.
TEST_F(CKonfiguration, ErrorTextsUseTheSyntaxOrTheRuntimeCatalogue) {
  struct SFall {
    const char* kstName;
    Texte SOptions::*pVektor;
    Texte vcWerte;
    int iNummer;
    std::string stMeldung;
  };
  const SFall kaFaelle[] = {
      {"EnglishRS232", &SOptions::vcRS232, vcfMit(kvcRS232Gut, 0, "9601"), 69,
       "K1:Baudrate der RS232 Konfiguration ungültig: >9601<"},
      {"EnglishNTP", &SOptions::vcNTP, {"2"}, 92, "K4:Sync NTP Konfiguration ungültig: >2<"},
      {"EnglishFTP", &SOptions::vcFTP, vcfMit(kvcFTPGut, 4, "59"), 99,
       "K4:FTP Parameter Timeout ungültig: K4:Vorgabewert zu klein für gegebenen Datentyp [60:86400]"},
  };
  for (const SFall& sFall : kaFaelle) {
    SCOPED_TRACE(sFall.kstName);
    // Each row in this process, from the state a fresh one starts the test in.
    TearDown();
    vfnWieImNeuenProzess();
    SetUp();
    // An IP interface is needed so that the RS232 values are written and checked.
    sOptions.stInterface = kstIp;
    sOptions.*sFall.pVektor = sFall.vcWerte;
    const std::string stPfad = stfnPfad(sFall.kstName);
    std::string stKonsole;
    // Runs the lambda and returns the status the run ends with, placing the console output in
    // stKonsole.
    const int iStatus = ifnStatusImLauf(
        [&] {
          // Created inside the lambda, so the markers exist while the block is written.
          CEnglisch cEnglisch;
          vfnBlockInDatei(stPfad);
        },
        &stKonsole);
    EXPECT_EQ(iStatus, sFall.iNummer);
    // Searched, not fully matched, because the console also holds the port lines before the frame.
    EXPECT_TRUE(bfnEnthaeltMuster(stKonsole, stfnRegex(" K2:\n!! Anwendungsfehler !!\n  " + sFall.stMeldung +
                                                       "\n EC:" + std::to_string(sFall.iNummer) + "\n")))
        << stKonsole;
    // Empties this row's vector before the next row starts.
    sOptions.*sFall.pVektor = {};
  }
}

// A fixture name ending in DeathTest makes gtest run these tests before the others.
class CEnglischDeathTest : public CKonfiguration {};

// The replacement label has 44 characters and cannot fit the 33-character column, so writing the
// TCP port line ends the run with internal error 145.
TEST_F(CEnglischDeathTest, PortLabelLongerThanItsColumnIsInternalError145) {
  const std::string stPfad = stfnPfad("LabelTooLong");
  EXPECT_EXIT(
      {
        CEnglisch cEnglisch;
        NMeldungen::cMsg.vcKataloge[NMeldungen::eKatUser].mpText[" Setze TCP Port auf: "] =
            " Setting the TCP port of the controller to: ";
        vfnBlockInDatei(stPfad);
      },
      ::testing::ExitedWithCode(145), stfnInternerFehler(145));
}

}  // namespace
