#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "driver/options.h"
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

const Texte kvcRS232Gut = {"9600", "8", "1", "0", "0"};
const Texte kvcFTPGut = {"ftp.example.org", "zarvo", "FtpGeheim", "/log", "600", "5000"};
const Texte kvcMailGut = {"zarvo@example.org", "smtp.example.org", "zarvo", "MailGeheim", "1"};

// Every field of the options record that the block reads or changes is put
// back after each test: the record is global to the whole test binary.
class CKonfiguration : public ::testing::Test {
 protected:
  void SetUp() override {
    bLanLog_ = sOptions.bLanLog;
    vcPerformance_ = sOptions.vcPerformance;
    vcPorts_ = sOptions.vcPorts;
    vcModBusConf_ = sOptions.vcModBusConf;
    vcNTP_ = sOptions.vcNTP;
    vcFTP_ = sOptions.vcFTP;
    stInterface_ = sOptions.stInterface;
    stInterfaceNat_ = sOptions.stInterfaceNat;
    vcRS232_ = sOptions.vcRS232;
    uInterfaceRestart_ = sOptions.uInterfaceRestart;
    dLongitude_ = sOptions.dLongitude;
    dLatitude_ = sOptions.dLatitude;
    iTimeout_ = sOptions.iTimeout;
    vcMailConf_ = sOptions.vcMailConf;
  }
  void TearDown() override {
    sOptions.bLanLog = bLanLog_;
    sOptions.vcPerformance = vcPerformance_;
    sOptions.vcPorts = vcPorts_;
    sOptions.vcModBusConf = vcModBusConf_;
    sOptions.vcNTP = vcNTP_;
    sOptions.vcFTP = vcFTP_;
    sOptions.stInterface = stInterface_;
    sOptions.stInterfaceNat = stInterfaceNat_;
    sOptions.vcRS232 = vcRS232_;
    sOptions.uInterfaceRestart = uInterfaceRestart_;
    sOptions.dLongitude = dLongitude_;
    sOptions.dLatitude = dLatitude_;
    sOptions.iTimeout = iTimeout_;
    sOptions.vcMailConf = vcMailConf_;
  }

  // Writes the block into a string; the console output goes to stKonsole.
  static std::string stfnBlock(std::string* pKonsole = nullptr) {
    std::ostringstream gAusgabe;
    ::testing::internal::CaptureStdout();
    const int iErgebnis = ifnAusgabeKonfiguration(gAusgabe);
    const std::string stKonsole = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(iErgebnis, 1);
    if (pKonsole != nullptr) *pKonsole = stKonsole;
    return gAusgabe.str();
  }

 private:
  bool bLanLog_ = true;
  Texte vcPerformance_, vcPorts_, vcModBusConf_, vcNTP_, vcFTP_, vcRS232_, vcMailConf_;
  std::string stInterface_, stInterfaceNat_;
  unsigned uInterfaceRestart_ = 0;
  double dLongitude_ = 0, dLatitude_ = 0;
  int iTimeout_ = 0;
};

// ---- The block written in full ----

TEST_F(CKonfiguration, DefaultSettingsGiveTheDefaultBlockAndPortLines) {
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
    sOptions.bLanLog = sFall.bLanLog;
    std::string stKonsole;
    EXPECT_EQ(stfnBlock(&stKonsole), sFall.stErwartet);
    EXPECT_EQ(stKonsole, kstKonsolePorts);
  }
}

TEST_F(CKonfiguration, EverySectionFilledGivesEveryRecordInOrder) {
  sOptions.vcPerformance = {"10", "100", "60", "600", "95000"};
  sOptions.vcPorts = {"5000", "5001", "8080", "1502"};
  sOptions.vcModBusConf = {"d1", "s1", "f1", "a1", "k1", "b1", "t1", "l1",
                           "d2", "s2", "f2", "a2", "k2", "b2", "t2", "l2"};
  sOptions.vcNTP = {"1"};
  sOptions.vcFTP = kvcFTPGut;
  sOptions.stInterface = "192.168.0.10:3671";
  sOptions.vcRS232 = kvcRS232Gut;
  sOptions.uInterfaceRestart = 3600;
  sOptions.dLongitude = 7.5;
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

TEST_F(CKonfiguration, NumbersIgnoreTheStateOfTheObjectFileStream) {
  sOptions.uInterfaceRestart = 255;
  sOptions.iTimeout = 16;
  std::ostringstream gAusgabe;
  gAusgabe << std::hex << std::fixed << std::setprecision(1);
  ::testing::internal::CaptureStdout();
  ifnAusgabeKonfiguration(gAusgabe);
  ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(gAusgabe.str(), kstKopf + "IFT:0x00\nRST:255\nLNG:11.07\nLAT:49.68\nTTO:16\n");
}

TEST_F(CKonfiguration, NtpFlagZeroAndOneAreWrittenAfterTheHashLine) {
  for (const char* kstFlag : {"0", "1"}) {
    SCOPED_TRACE(kstFlag);
    sOptions.vcNTP = {kstFlag};
    EXPECT_EQ(stfnBlock(), kstKopf + "SNC:" + kstFlag + "\nIFT:0x00\n" + kstFuss);
  }
}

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
  const char* kstName;
  std::string stInterface;
  std::string stInterfaceNat;
  Texte vcRS232;
  std::string stErwartet;  // the records between "# " and "RST:"
  Texte vcRS232Danach;     // the stored [RS232] values after the block
};

class CSchnittstelle : public CKonfiguration, public ::testing::WithParamInterface<SSchnittstelle> {};

TEST_P(CSchnittstelle, WritesTheInterfaceRecordAndTheRS232BlockOnlyAfterAnIp) {
  const SSchnittstelle& sFall = GetParam();
  sOptions.stInterface = sFall.stInterface;
  sOptions.stInterfaceNat = sFall.stInterfaceNat;
  sOptions.vcRS232 = sFall.vcRS232;
  EXPECT_EQ(stfnBlock(), kstKopf + sFall.stErwartet + kstFuss);
  EXPECT_EQ(sOptions.vcRS232, sFall.vcRS232Danach);
}

const Texte kvcRS232Leerraum = {" 9600 ", "\t7", "2\r", " 1\t\r", "2 "};
const Texte kvcRS232Bereinigt = {"9600", "7", "2", "1", "2"};
const std::string kstRS232Block = "\nBPS:9600\nDTB:8\nSTB:1\nPAR:0\nFLC:0\n\n";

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
  std::cout.rdbuf(std::cerr.rdbuf());
  std::ofstream gAusgabe(stPfad, std::ios::binary | std::ios::trunc);
  ifnAusgabeKonfiguration(gAusgabe);
}

std::string stfnDatei(const std::string& stPfad) {
  std::ifstream gEin(stPfad, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(gEin), std::istreambuf_iterator<char>());
}

std::string stfnPfad(const std::string& stName) { return ::testing::TempDir() + "velqor_cfgrec_" + stName + ".txt"; }

// The text as a POSIX regular expression that matches exactly it.
std::string stfnRegex(const std::string& stText) {
  std::string st;
  for (char c : stText) {
    if (std::string(".[]()*+?{}|^$\\").find(c) != std::string::npos) st += '\\';
    st += c;
  }
  return st;
}

// The user-error frame of a message and its number.
std::string stfnAnwenderFehler(const std::string& stText, int iNummer) {
  return stfnRegex("\n!! Anwendungsfehler !!\n  " + stText + "\n EC:" + std::to_string(iNummer) + "\n");
}

std::string stfnInternerFehler(int iNummer) {
  return stfnRegex("\n Internal Error\n Please report this bug\n EC:" + std::to_string(iNummer) + "\n");
}

struct SFehler {
  const char* kstName;
  int iNummer;
  std::string stMeldung;    // the user message; empty for an internal error
  std::string stDateiEnde;  // the file as written, after the "# " line
};

class CFehlerDeathTest : public CKonfiguration, public ::testing::WithParamInterface<SFehler> {
 protected:
  void vmfPruefe() {
    const SFehler& sFall = GetParam();
    const std::string stPfad = stfnPfad(sFall.kstName);
    const std::string stRegex =
        sFall.stMeldung.empty() ? stfnInternerFehler(sFall.iNummer) : stfnAnwenderFehler(sFall.stMeldung, sFall.iNummer);
    EXPECT_EXIT(vfnBlockInDatei(stPfad), ::testing::ExitedWithCode(sFall.iNummer), stRegex);
    EXPECT_EQ(stfnDatei(stPfad), kstKopf + sFall.stDateiEnde);
  }
};

// [RS232] after an IP interface: each value is tested against its list.
class CRS232DeathTest : public CFehlerDeathTest {};

TEST_P(CRS232DeathTest, EndsWithTheErrorOfTheField) {
  const std::string stName = GetParam().kstName;
  sOptions.stInterface = "192.168.0.10";
  sOptions.vcRS232 = kvcRS232Gut;
  const std::size_t uFeld = std::string("BDSPF").find(stName[0]);
  ASSERT_NE(uFeld, std::string::npos);
  // The value under test is the part of the name after the first '_'.
  std::string stWert = stName.substr(stName.find('_') + 1);
  if (stWert == "leer") stWert = "";
  sOptions.vcRS232[uFeld] = stWert;
  vmfPruefe();
}

const std::string kstIp = "IFT:0x01:192.168.0.10\n\n";

INSTANTIATE_TEST_SUITE_P(
    Felder, CRS232DeathTest,
    ::testing::Values(
        SFehler{"B_9601", 69, "Baudrate der RS232 Konfiguration ungültig: >9601<", kstIp + "BPS:9601\n"},
        SFehler{"B_09600", 69, "Baudrate der RS232 Konfiguration ungültig: >09600<", kstIp + "BPS:09600\n"},
        SFehler{"B_9600baud", 69, "Baudrate der RS232 Konfiguration ungültig: >9600baud<", kstIp},
        SFehler{"D_9", 70, "Datenbits der RS232 Konfiguration ungültig: >9<", kstIp + "BPS:9600\nDTB:9\n"},
        SFehler{"S_0", 71, "Stopbits der RS232 Konfiguration ungültig: >0<",
                kstIp + "BPS:9600\nDTB:8\nSTB:0\n"},
        SFehler{"P_2", 72, "Parität der RS232 Konfiguration ungültig: >2<",
                kstIp + "BPS:9600\nDTB:8\nSTB:1\nPAR:2\n"},
        SFehler{"P_none", 72, "Parität der RS232 Konfiguration ungültig: >none<",
                kstIp + "BPS:9600\nDTB:8\nSTB:1\n"},
        SFehler{"F_3", 73, "RTS/CTS Steuerung der RS232 Konfiguration ungültig: >3<",
                kstIp + "BPS:9600\nDTB:8\nSTB:1\nPAR:0\nFLC:3\n"},
        SFehler{"F_leer", 73, "RTS/CTS Steuerung der RS232 Konfiguration ungültig: ><",
                kstIp + "BPS:9600\nDTB:8\nSTB:1\nPAR:0\n"}),
    [](const ::testing::TestParamInfo<SFehler>& info) { return std::string(info.param.kstName); });

// NTP flags other than "0" and "1" never reach the file.
class CNTPDeathTest : public CFehlerDeathTest {};

TEST_P(CNTPDeathTest, EndsWithError92) {
  std::string stFlag = std::string(GetParam().kstName).substr(std::string("Flag_").size());
  if (stFlag == "leer") stFlag = "";
  sOptions.vcNTP = {stFlag};
  vmfPruefe();
}

INSTANTIATE_TEST_SUITE_P(Werte, CNTPDeathTest,
                         ::testing::Values(SFehler{"Flag_2", 92, "Sync NTP Konfiguration ungültig: >2<", ""},
                                           SFehler{"Flag_yes", 92, "Sync NTP Konfiguration ungültig: >yes<", ""},
                                           SFehler{"Flag_leer", 92, "Sync NTP Konfiguration ungültig: ><", ""}),
                         [](const ::testing::TestParamInfo<SFehler>& info) { return std::string(info.param.kstName); });

// FTP limits: out of range after the six records; no number before them.
struct SFTPFehler {
  SFehler sFehler;
  std::string stTimeout;
  std::string stTelegramme;
};

class CFTPDeathTest : public CKonfiguration, public ::testing::WithParamInterface<SFTPFehler> {};

TEST_P(CFTPDeathTest, EndsWithError99Or100) {
  const SFTPFehler& sFall = GetParam();
  sOptions.vcFTP = kvcFTPGut;
  sOptions.vcFTP[4] = sFall.stTimeout;
  sOptions.vcFTP[5] = sFall.stTelegramme;
  const std::string stPfad = stfnPfad(sFall.sFehler.kstName);
  EXPECT_EXIT(vfnBlockInDatei(stPfad), ::testing::ExitedWithCode(sFall.sFehler.iNummer),
              stfnAnwenderFehler(sFall.sFehler.stMeldung, sFall.sFehler.iNummer));
  EXPECT_EQ(stfnDatei(stPfad), kstKopf + sFall.sFehler.stDateiEnde);
}

std::string stfnFTPRecords(const std::string& stTimeout, const std::string& stTelegramme) {
  return "FSR:ftp.example.org\nFNM:zarvo\nFPW:FtpGeheim\nFDR:/log\nFTO:" + stTimeout + "\nFTL:" + stTelegramme +
         "\n";
}

const std::string kstZuKlein = "Vorgabewert zu klein für gegebenen Datentyp";
const std::string kstZuGross = "Vorgabewert zu groß für gegebenen Datentyp";

INSTANTIATE_TEST_SUITE_P(
    Grenzen, CFTPDeathTest,
    ::testing::Values(
        SFTPFehler{{"Timeout59", 99, "FTP Parameter Timeout ungültig: " + kstZuKlein + " [60:86400]",
                    stfnFTPRecords("59", "5000")},
                   "59", "5000"},
        SFTPFehler{{"Timeout90000", 99, "FTP Parameter Timeout ungültig: " + kstZuGross + " [60:86400]",
                    stfnFTPRecords("90000", "5000")},
                   "90000", "5000"},
        SFTPFehler{{"TimeoutMinus1", 99, "FTP Parameter Timeout ungültig: " + kstZuGross + " [60:86400]",
                    stfnFTPRecords("-1", "5000")},
                   "-1", "5000"},
        SFTPFehler{{"Telegrams2999", 100, "FTP Parameter Telegrams ungültig: " + kstZuKlein + " [3000:30000]",
                    stfnFTPRecords("600", "2999")},
                   "600", "2999"},
        SFTPFehler{{"Telegrams30001", 100, "FTP Parameter Telegrams ungültig: " + kstZuGross + " [3000:30000]",
                    stfnFTPRecords("600", "30001")},
                   "600", "30001"},
        SFTPFehler{{"TimeoutAbc", 99, "FTP Parameter Timeout ungültig: >abc<", ""}, "abc", "5000"},
        SFTPFehler{{"TimeoutBlank", 99, "FTP Parameter Timeout ungültig: > 600<", ""}, " 600", "5000"},
        SFTPFehler{{"TelegramsEmpty", 100, "FTP Parameter Telegrams ungültig: ><", ""}, "600", ""},
        SFTPFehler{{"TelegramsFraction", 100, "FTP Parameter Telegrams ungültig: >3000.5<", ""}, "600", "3000.5"}),
    [](const ::testing::TestParamInfo<SFTPFehler>& info) { return std::string(info.param.sFehler.kstName); });

// ModBus groups of eight; an incomplete group is internal error 148.
class CModBusDeathTest : public CKonfiguration {};

TEST_F(CModBusDeathTest, IncompleteGroupEndsWithInternalError148AfterTheCompleteOnes) {
  struct SFall {
    const char* kstName;
    std::size_t uAnzahl;
    std::string stDateiEnde;
  };
  const std::string kstGruppe = "MBD:0\nMBS:1\nMBF:2\nMBA:3\nMBK:4\nMBA:5\nMBT:6\nMBL:7\n";
  const SFall kaFaelle[] = {{"ModBus12", 12, kstGruppe}, {"ModBus7", 7, ""}, {"ModBus17", 17, kstGruppe + 
      "MBD:8\nMBS:9\nMBF:10\nMBA:11\nMBK:12\nMBA:13\nMBT:14\nMBL:15\n"}};
  const std::string kstKopfOhneHash = kstKopf.substr(0, kstKopf.size() - std::string("# \n").size());
  for (const SFall& sFall : kaFaelle) {
    SCOPED_TRACE(sFall.kstName);
    sOptions.vcModBusConf.clear();
    for (std::size_t i = 0; i < sFall.uAnzahl; ++i) sOptions.vcModBusConf.push_back(std::to_string(i));
    const std::string stPfad = stfnPfad(sFall.kstName);
    EXPECT_EXIT(vfnBlockInDatei(stPfad), ::testing::ExitedWithCode(148),
                stfnRegex(" Schreibe ModBus Konfiguration\n") + stfnInternerFehler(148));
    EXPECT_EQ(stfnDatei(stPfad), kstKopfOhneHash + sFall.stDateiEnde);
  }
}

// A settings vector shorter than its records is never read past its end.
class CUnvollstaendigDeathTest : public CKonfiguration {};

TEST_F(CUnvollstaendigDeathTest, ShortSettingsVectorEndsWithInternalError148) {
  struct SFall {
    const char* kstName;
    Texte* pVektor;
    Texte vcWerte;
    std::string stDatei;  // the file as far as it is written
  };
  const std::string kstKopfBisPorts = kstKopf.substr(0, kstKopf.find("UPR:"));
  const SFall kaFaelle[] = {
      {"Performance3", &sOptions.vcPerformance, {"20", "250", "15"}, "LOG:1\n"},
      {"Ports3", &sOptions.vcPorts, {"4806", "4807", "4809"}, kstKopfBisPorts},
      {"FTP5", &sOptions.vcFTP, {"ftp.example.org", "zarvo", "FtpGeheim", "/log", "600"}, kstKopf},
      {"RS232_4", &sOptions.vcRS232, {"9600", "8", "1", "0"}, kstKopf + "IFT:0x01:192.168.0.10\n"},
      {"Mail4", &sOptions.vcMailConf, {"zarvo@example.org", "smtp.example.org", "zarvo", "MailGeheim"},
       kstKopf + "IFT:0x00\n" + kstFuss},
  };
  for (const SFall& sFall : kaFaelle) {
    SCOPED_TRACE(sFall.kstName);
    const Texte vcVorher = *sFall.pVektor;
    *sFall.pVektor = sFall.vcWerte;
    sOptions.stInterface = std::string(sFall.kstName) == "RS232_4" ? "192.168.0.10" : "";
    const std::string stPfad = stfnPfad(sFall.kstName);
    EXPECT_EXIT(vfnBlockInDatei(stPfad), ::testing::ExitedWithCode(148), stfnInternerFehler(148));
    EXPECT_EQ(stfnDatei(stPfad), sFall.stDatei);
    *sFall.pVektor = vcVorher;
  }
}

}  // namespace
