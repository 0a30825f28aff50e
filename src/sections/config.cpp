#include "sections/config.h"

#include "base/parserbibliothek.h"
#include <cmath>
#include <sstream>
#include <vector>

#include "types/sektionen.h"
#include "diagnostics/messages.h"
#include "base/options.h"
#include "sections/sections.h"
#include "types/eibhelper.h"

namespace NVelqor {

namespace {

using NMeldungen::cMsg;

// Each reader takes its section's name by position.
const std::string& stfnName(NInternals::ESektion eSektion) { return NInternals::vcSektionen[eSektion]; }

// Range of each [Performance] position, bounds included.
const NEibHelfer::SWerte kaPerformanceBereiche[] = {{"1", "250"}, {"20", "4000"}, {"1", "3600"}, {"32000", "500000"}};
// The data type whose range a port number must lie in.
const char* const kstPortTyp = "u16";

const std::size_t kuMailConfEintraege = 5;
// The entries that hold a password, which no message shows.
const std::size_t kuMailPasswort = 3;
const std::size_t kuFTPPasswort = 2;
const std::size_t kuRS232Eintraege = 5;
const std::size_t kuFTPEintraege = 6;
const std::size_t kuNTPEintraege = 1;
const std::size_t kuPorts = 4;
const char* const kstPerformanceZusatz = "95000";

// The error of a section with too few or too many entries: its number and
// its message. Each message names its section in the text itself, so that
// the whole text is the catalogue key.
struct SAnzahlFehler {
  NMeldungen::EMeldungenID eID;
  const char* kstMeldung;
};
const SAnzahlFehler ksMailConfAnzahl = {NMeldungen::eFehler47,
                                        "\n  Sektion [MailConf] hat zu wenig oder zu viele Einträge"};
const SAnzahlFehler ksRS232Anzahl = {NMeldungen::eFehler66, "\n  Sektion [RS232] hat zu wenig oder zu viele Einträge"};
const SAnzahlFehler ksNTPAnzahl = {NMeldungen::eFehler91, "\n  Sektion [NTP] hat zu wenig oder zu viele Einträge"};
const SAnzahlFehler ksFTPAnzahl = {NMeldungen::eFehler78, "\n  Sektion [FTP] hat zu wenig oder zu viele Einträge"};
const SAnzahlFehler ksPerformanceAnzahl = {NMeldungen::eFehler77,
                                           "\n  Sektion [Performance] hat zu wenig oder zu viele Einträge"};
// The head of the message of a bad entry, naming its section.
const char* const kstFTPEintrag = " Sektion [FTP]: ";
const char* const kstPortsEintrag = " Sektion [Ports]: ";
const char* const kstPerformanceEintrag = " Sektion [Performance]: ";

// The entries of a section: the lines that the rule does not pass over.
// False when the section is absent.
bool bfnEintraege(const NBasis::SQuelltext& quelle, const std::string& stSektion,
                  bool (*bfnUeberspringen)(const std::string&), std::vector<std::string>& vcEintraege) {
  std::vector<std::string> vcZeilen;
  if (!bfnSektionsZeilen(quelle, stSektion, vcZeilen)) return false;
  for (std::string& st : vcZeilen)
    if (!bfnUeberspringen(st)) vcEintraege.push_back(std::move(st));
  return true;
}

[[noreturn]] void vfnAnzahlFehler(const SAnzahlFehler& sFehler) {
  NMeldungen::vfnAnwenderFehler(sFehler.eID, cMsg.stmfUser(sFehler.kstMeldung));
}

// An entry that must be a whole number: an optional sign, then digits.
bool bfnGanzzahl(const std::string& st) {
  const std::size_t i = (!st.empty() && (st[0] == '+' || st[0] == '-')) ? 1 : 0;
  return i < st.size() && st.find_first_not_of("0123456789", i) == std::string::npos;
}

// A number is required here; text in its place would reach the controller.
void vfnZahlVerlangt(const char* kstKopf, const std::string& stEintrag) {
  if (bfnGanzzahl(stEintrag)) return;
  NMeldungen::vfnAnwenderFehler(NMeldungen::eFehler18,
                                cMsg.stmfUser(kstKopf) + cMsg.stmfSyntax("Ungültiger Datentyp") + ": >" + stEintrag + "<");
}

// A number entry within [stMin, stMax] (range errors 16 and 17 name the
// section, by the message head kstKopf, and the entry).
void vfnBereichPruefen(const char* kstKopf, const std::string& stEintrag, const NEibHelfer::SWerte& sBereich) {
  vfnZahlVerlangt(kstKopf, stEintrag);
  try {
    NEibHelfer::vtfnCheckeWerteBereich<int>(stEintrag, sBereich);
  } catch (const NMeldungen::CRuntimeError& e) {
    NMeldungen::vfnAnwenderFehler(e.eID, cMsg.stmfUser(kstKopf) + e.stMeldung + ": >" + stEintrag + "<");
  }
}

// The text entries that go into the object file as they are: none may hold
// a NUL byte (the password entry is not shown).
void vfnTexteOhneNul(const std::string& stSektion, const std::vector<std::string>& vcEintraege,
                     std::size_t uPasswort) {
  for (std::size_t i = 0; i < vcEintraege.size(); ++i) vfnOhneNul(stSektion, vcEintraege[i], i == uPasswort);
}

// [RS232], [NTP]: every entry appended, the count must be exact.
void vfnGenauAnzahl(const NBasis::SQuelltext& quelle, const std::string& stSektion, std::vector<std::string>& vcFeld, std::size_t uAnzahl,
                    const SAnzahlFehler& sFehler) {
  std::vector<std::string> vcEintraege;
  if (!bfnEintraege(quelle, stSektion, bfnKommentarOderLeer, vcEintraege)) return;
  vcFeld.insert(vcFeld.end(), vcEintraege.begin(), vcEintraege.end());
  if (vcFeld.size() != uAnzahl) vfnAnzahlFehler(sFehler);
}

// The first line of a section that the rule does not pass over.
std::string stfnErsteZeile(const NBasis::SQuelltext& quelle, const std::string& stSektion,
                           bool (*bfnUeberspringen)(const std::string&)) {
  std::vector<std::string> vcZeilen;
  if (!bfnSektionsZeilen(quelle, stSektion, vcZeilen)) return std::string();
  for (const std::string& st : vcZeilen)
    if (!bfnUeberspringen(st)) return st;
  return std::string();
}

// The same for a section that names a file: a name with a NUL byte is
// refused.
std::string stfnDateiName(const NBasis::SQuelltext& quelle, NInternals::ESektion eSektion,
                          bool (*bfnUeberspringen)(const std::string&)) {
  std::string st = stfnErsteZeile(quelle, stfnName(eSektion), bfnUeberspringen);
  vfnOhneNul(stfnName(eSektion), st);
  return st;
}

bool bfnBeginntMitZeilenKommentar(const std::string& st) { return st.compare(0, 2, "//") == 0; }

// "[", at least one character other than "]", then "]".
bool bfnKlammerName(const std::string& st) {
  if (st.size() < 3 || st[0] != '[' || st[1] == ']') return false;
  return st.find(']', 1) != std::string::npos;
}

// The whole line is a number in the syntax of real_p.
bool bfnGleitkommazahl(const std::string& st) {
  using namespace boost::spirit::classic;
  return parse(st.begin(), st.end(), real_p).full;
}

}  // namespace

std::string stfnImportESF(const NBasis::SQuelltext& quelle) {
  return stfnDateiName(quelle, NInternals::eSekEtsEsf, bfnBeginntMitKommentar);
}

std::string stfnOutput(const NBasis::SQuelltext& quelle) {
  return stfnDateiName(quelle, NInternals::eSekOutput, bfnBeginntMitKommentar);
}

std::string stfnGruppenadressenImport(const NBasis::SQuelltext& quelle) {
  const std::string st = stfnDateiName(quelle, NInternals::eSekShowEtsAdressen, bfnBeginntMitZeilenKommentar);
  if (bfnKlammerName(st)) return std::string();
  return st;
}

int ifnMailConf(const NBasis::SQuelltext& quelle) {
  const std::string& stSektion = stfnName(NInternals::eSekMailConf);
  // Blank lines (spaces and tabs) are no entries here, as in the other
  // counted sections, and more than five entries are as wrong as fewer.
  std::vector<std::string> vcEintraege;
  if (!bfnEintraege(quelle, stSektion, bfnKommentarOderBlanks, vcEintraege)) return 1;
  vfnTexteOhneNul(stSektion, vcEintraege, kuMailPasswort);
  sOptions.vcMailConf.insert(sOptions.vcMailConf.end(), vcEintraege.begin(), vcEintraege.end());
  if (sOptions.vcMailConf.size() != kuMailConfEintraege) vfnAnzahlFehler(ksMailConfAnzahl);
  return 1;
}

int ifnRS232Conf(const NBasis::SQuelltext& quelle) {
  vfnGenauAnzahl(quelle, stfnName(NInternals::eSekRS232), sOptions.vcRS232, kuRS232Eintraege, ksRS232Anzahl);
  return 1;
}

int ifnNTPConf(const NBasis::SQuelltext& quelle) {
  vfnGenauAnzahl(quelle, stfnName(NInternals::eSekNTP), sOptions.vcNTP, kuNTPEintraege, ksNTPAnzahl);
  return 1;
}

int ifnFTPConf(const NBasis::SQuelltext& quelle) {
  std::vector<std::string> vcEintraege;
  if (!bfnEintraege(quelle, stfnName(NInternals::eSekFTP), bfnKommentarOderLeer, vcEintraege)) return 1;
  vfnTexteOhneNul(stfnName(NInternals::eSekFTP), vcEintraege, kuFTPPasswort);
  // The fifth and sixth entries are the timeout and the telegram limit.
  for (std::size_t i = 4; i < 6 && i < vcEintraege.size(); ++i)
    vfnZahlVerlangt(kstFTPEintrag, vcEintraege[i]);
  sOptions.vcFTP.insert(sOptions.vcFTP.end(), vcEintraege.begin(), vcEintraege.end());
  if (sOptions.vcFTP.size() != kuFTPEintraege) vfnAnzahlFehler(ksFTPAnzahl);
  return 1;
}

int ifnPortsConf(const NBasis::SQuelltext& quelle) {
  std::vector<std::string> vcEintraege;
  if (!bfnEintraege(quelle, stfnName(NInternals::eSekPorts), bfnKommentarOderLeer, vcEintraege)) return 1;
  for (std::size_t i = 0; i < vcEintraege.size(); ++i) {
    if (i >= kuPorts)
      NMeldungen::vfnAnwenderFehler(NMeldungen::eFehler107, cMsg.stmfUser("\n  Sektion [Ports] hat zu viele Einträge"));
    vfnBereichPruefen(kstPortsEintrag, vcEintraege[i], NInternals::mpDatenbereich.at(kstPortTyp));
    sOptions.vcPorts[i] = vcEintraege[i];
  }
  return 1;
}

int ifnPerformanceConf(const NBasis::SQuelltext& quelle) {
  std::vector<std::string> vcEintraege;
  if (!bfnEintraege(quelle, stfnName(NInternals::eSekPerformance), bfnKommentarOderLeer, vcEintraege)) return 1;
  sOptions.vcPerformance.clear();
  for (const std::string& st : vcEintraege) {
    const std::size_t i = sOptions.vcPerformance.size();
    if (i < std::size(kaPerformanceBereiche))
      vfnBereichPruefen(kstPerformanceEintrag, st, kaPerformanceBereiche[i]);
    sOptions.vcPerformance.push_back(st);
  }
  if (sOptions.vcPerformance.size() != 3 && sOptions.vcPerformance.size() != 4)
    vfnAnzahlFehler(ksPerformanceAnzahl);
  sOptions.vcPerformance.push_back(kstPerformanceZusatz);
  return 1;
}

bool bfnFindeLocation(const NBasis::SQuelltext& quelle) {
  std::vector<std::string> vcEintraege;
  if (!bfnEintraege(quelle, stfnName(NInternals::eSekLocation), bfnKommentarOderLeer, vcEintraege)) return false;
  double* apZiel[] = {&sOptions.dLongitude, &sOptions.dLatitude};
  std::size_t uGelesen = 0;
  for (const std::string& st : vcEintraege) {
    if (!bfnGleitkommazahl(st))
      NMeldungen::vfnAnwenderFehler(NMeldungen::eFehler38, cMsg.stmfUser("Angabe einer Fliesskommazahl erwartert") +
                                                               " in [" + stfnName(NInternals::eSekLocation) + "]" +
                                                               "\n in >" + st + "<");
    // A number too large for a double fails the extraction.
    std::istringstream is(st);
    double dWert = 0;
    const bool bGelesen = static_cast<bool>(is >> dWert);
    if (!bGelesen || !(uGelesen == 0 ? bfnLaengengradGueltig(dWert) : bfnBreitengradGueltig(dWert)))
      NMeldungen::vfnAnwenderFehler(NMeldungen::eFehler38,
                                    cMsg.stmfUser("Längengrad -180..180 und Breitengrad -90..90 erwartet") + " in [" +
                                        stfnName(NInternals::eSekLocation) + "]" + "\n in >" + st + "<");
    *apZiel[uGelesen++] = dWert;
    if (uGelesen == 2) return true;
  }
  if (uGelesen == 1)
    NMeldungen::vfnAnwenderFehler(NMeldungen::eFehler39,
                                  cMsg.stmfUser("Angabe einer weiteren Fliesskommazahl erwartert") + " in [" +
                                      stfnName(NInternals::eSekLocation) + "]");
  return false;
}

bool bfnLaengengradGueltig(double dWert) { return std::isfinite(dWert) && dWert >= -180.0 && dWert <= 180.0; }

bool bfnBreitengradGueltig(double dWert) { return std::isfinite(dWert) && dWert >= -90.0 && dWert <= 90.0; }

}  // namespace NVelqor
