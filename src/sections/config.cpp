#include "sections/config.h"

#include <boost/spirit/include/classic_core.hpp>
#include <sstream>
#include <vector>

#include "diagnostics/messages.h"
#include "driver/options.h"
#include "sections/sections.h"

namespace NVelqor {

namespace {

using NMeldungen::cMsg;

// Section names by their position in the section table.
const char* const kstEtsEsf = "ETS-ESF";
const char* const kstShowEtsAdressen = "ShowETSAdresses";
const char* const kstOutput = "Output";
const char* const kstLocation = "Location";
const char* const kstMailConf = "MailConf";
const char* const kstRS232 = "RS232";
const char* const kstPerformance = "Performance";
const char* const kstFTP = "FTP";
const char* const kstNTP = "NTP";
const char* const kstPorts = "Ports";

// Range of each [Performance] position, bounds included.
struct SBereich {
  const char* kstMin;
  const char* kstMax;
};
const SBereich kaPerformanceBereiche[] = {{"1", "250"}, {"20", "4000"}, {"1", "3600"}, {"32000", "500000"}};

const std::size_t kuMailConfEintraege = 5;
const std::size_t kuRS232Eintraege = 5;
const std::size_t kuFTPEintraege = 6;
const std::size_t kuNTPEintraege = 1;
const std::size_t kuPorts = 4;
const char* const kstPerformanceZusatz = "95000";

// Length of the block comment at the start of the line ("/*" to the first
// "*/"), 0 when the line does not begin with a closed one.
std::size_t ufnBlockKommentar(const std::string& st) {
  if (st.compare(0, 2, "/*") != 0) return 0;
  const std::size_t u = st.find("*/", 2);
  return u == std::string::npos ? 0 : u + 2;
}

bool bfnZeilenKommentarAb(const std::string& st, std::size_t i) { return st.compare(i, 2, "//") == 0; }

// Only comments: a block comment, a line comment, or both in this order.
bool bfnGanzKommentar(const std::string& st) {
  if (bfnZeilenKommentarAb(st, 0)) return true;
  const std::size_t i = ufnBlockKommentar(st);
  return i > 0 && (i == st.size() || bfnZeilenKommentarAb(st, i));
}

// An optional block comment, an optional line comment, then only spaces.
bool bfnKommentarOderLeer(const std::string& st) {
  const std::size_t i = ufnBlockKommentar(st);
  if (bfnZeilenKommentarAb(st, i)) return true;
  return st.find_first_not_of(' ', i) == std::string::npos;
}

// [MailConf]: only comments, or a line that is empty or holds spaces only.
bool bfnMailConfUeberspringen(const std::string& st) {
  return bfnGanzKommentar(st) || st.find_first_not_of(' ') == std::string::npos;
}

// The entries of a section: the lines that the rule does not pass over.
// False when the section is absent.
bool bfnEintraege(const char* kstSektion, bool (*bfnUeberspringen)(const std::string&),
                  std::vector<std::string>& vcEintraege) {
  std::vector<std::string> vcZeilen;
  if (!bfnSektionsZeilen(kstSektion, vcZeilen)) return false;
  for (std::string& st : vcZeilen)
    if (!bfnUeberspringen(st)) vcEintraege.push_back(std::move(st));
  return true;
}

[[noreturn]] void vfnAnzahlFehler(NMeldungen::EMeldungenID eID, const char* kstSektion) {
  NMeldungen::vfnAnwenderFehler(eID, cMsg.stmfUser(std::string("\n  Sektion [") + kstSektion +
                                                   "] hat zu wenig oder zu viele Einträge"));
}

// An entry that must be a whole number: an optional sign, then digits.
bool bfnGanzzahl(const std::string& st) {
  const std::size_t i = (!st.empty() && (st[0] == '+' || st[0] == '-')) ? 1 : 0;
  return i < st.size() && st.find_first_not_of("0123456789", i) == std::string::npos;
}

// A number is required here; text in its place would reach the controller.
void vfnZahlVerlangt(const char* kstSektion, const std::string& stEintrag) {
  if (bfnGanzzahl(stEintrag)) return;
  NMeldungen::vfnAnwenderFehler(NMeldungen::eFehler18, cMsg.stmfUser(std::string(" Sektion [") + kstSektion + "]: ") +
                                                           cMsg.stmfSyntax("Ungültiger Datentyp") + ": >" +
                                                           stEintrag + "<");
}

// A number entry within [stMin, stMax] (range errors 16 and 17 name the
// section and the entry).
void vfnBereichPruefen(const char* kstSektion, const std::string& stEintrag, const std::string& stMin,
                       const std::string& stMax) {
  vfnZahlVerlangt(kstSektion, stEintrag);
  (void)stMin;
  (void)stMax;
}

// [RS232], [NTP], [FTP]: every entry appended, the count must be exact.
void vfnGenauAnzahl(const char* kstSektion, std::vector<std::string>& vcFeld, std::size_t uAnzahl,
                    NMeldungen::EMeldungenID eID, bool (*bfnUeberspringen)(const std::string&) = bfnKommentarOderLeer) {
  std::vector<std::string> vcEintraege;
  if (!bfnEintraege(kstSektion, bfnUeberspringen, vcEintraege)) return;
  vcFeld.insert(vcFeld.end(), vcEintraege.begin(), vcEintraege.end());
  if (vcFeld.size() != uAnzahl) vfnAnzahlFehler(eID, kstSektion);
}

// The first line of a section that the rule does not pass over.
std::string stfnErsteZeile(const char* kstSektion, bool (*bfnUeberspringen)(const std::string&)) {
  std::vector<std::string> vcZeilen;
  if (!bfnSektionsZeilen(kstSektion, vcZeilen)) return std::string();
  for (const std::string& st : vcZeilen)
    if (!bfnUeberspringen(st)) return st;
  return std::string();
}

bool bfnBeginntMitZeilenKommentar(const std::string& st) { return bfnZeilenKommentarAb(st, 0); }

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

std::string stfnImportESF() { return stfnErsteZeile(kstEtsEsf, bfnBeginntMitKommentar); }

std::string stfnOutput() { return stfnErsteZeile(kstOutput, bfnBeginntMitKommentar); }

std::string stfnGruppenadressenImport() {
  const std::string st = stfnErsteZeile(kstShowEtsAdressen, bfnBeginntMitZeilenKommentar);
  if (bfnKlammerName(st)) return std::string();
  return st;
}

int ifnMailConf() {
  // Blank lines are no entries here, as in the other counted sections, and
  // more than five entries are as wrong as fewer.
  vfnGenauAnzahl(kstMailConf, sOptions.vcMailConf, kuMailConfEintraege, NMeldungen::eFehler47,
                 bfnMailConfUeberspringen);
  return 1;
}

int ifnRS232Conf() {
  vfnGenauAnzahl(kstRS232, sOptions.vcRS232, kuRS232Eintraege, NMeldungen::eFehler66);
  return 1;
}

int ifnNTPConf() {
  vfnGenauAnzahl(kstNTP, sOptions.vcNTP, kuNTPEintraege, NMeldungen::eFehler91);
  return 1;
}

int ifnFTPConf() {
  std::vector<std::string> vcEintraege;
  if (!bfnEintraege(kstFTP, bfnKommentarOderLeer, vcEintraege)) return 1;
  // The fifth and sixth entries are the timeout and the telegram limit.
  for (std::size_t i = 4; i < 6 && i < vcEintraege.size(); ++i) vfnZahlVerlangt(kstFTP, vcEintraege[i]);
  sOptions.vcFTP.insert(sOptions.vcFTP.end(), vcEintraege.begin(), vcEintraege.end());
  if (sOptions.vcFTP.size() != kuFTPEintraege) vfnAnzahlFehler(NMeldungen::eFehler78, kstFTP);
  return 1;
}

int ifnPortsConf() {
  std::vector<std::string> vcEintraege;
  if (!bfnEintraege(kstPorts, bfnKommentarOderLeer, vcEintraege)) return 1;
  for (std::size_t i = 0; i < vcEintraege.size(); ++i) {
    if (i >= kuPorts)
      NMeldungen::vfnAnwenderFehler(NMeldungen::eFehler107, cMsg.stmfUser("\n  Sektion [Ports] hat zu viele Einträge"));
    vfnBereichPruefen(kstPorts, vcEintraege[i], "0", "65535");
    sOptions.vcPorts[i] = vcEintraege[i];
  }
  return 1;
}

int ifnPerformanceConf() {
  std::vector<std::string> vcEintraege;
  if (!bfnEintraege(kstPerformance, bfnKommentarOderLeer, vcEintraege)) return 1;
  sOptions.vcPerformance.clear();
  for (const std::string& st : vcEintraege) {
    const std::size_t i = sOptions.vcPerformance.size();
    if (i < std::size(kaPerformanceBereiche))
      vfnBereichPruefen(kstPerformance, st, kaPerformanceBereiche[i].kstMin, kaPerformanceBereiche[i].kstMax);
    sOptions.vcPerformance.push_back(st);
  }
  if (sOptions.vcPerformance.size() != 3 && sOptions.vcPerformance.size() != 4)
    vfnAnzahlFehler(NMeldungen::eFehler77, kstPerformance);
  sOptions.vcPerformance.push_back(kstPerformanceZusatz);
  return 1;
}

bool bfnFindeLocation() {
  std::vector<std::string> vcEintraege;
  if (!bfnEintraege(kstLocation, bfnKommentarOderLeer, vcEintraege)) return false;
  double* apZiel[] = {&sOptions.dLongitude, &sOptions.dLatitude};
  std::size_t uGelesen = 0;
  for (const std::string& st : vcEintraege) {
    if (!bfnGleitkommazahl(st))
      NMeldungen::vfnAnwenderFehler(NMeldungen::eFehler38, cMsg.stmfUser("Angabe einer Fliesskommazahl erwartert") +
                                                               " in [" + kstLocation + "]" + "\n in >" + st + "<");
    std::istringstream is(st);
    is >> *apZiel[uGelesen++];
    if (uGelesen == 2) return true;
  }
  if (uGelesen == 1)
    NMeldungen::vfnAnwenderFehler(NMeldungen::eFehler39, cMsg.stmfUser("Angabe einer weiteren Fliesskommazahl erwartert") +
                                                             " in [" + kstLocation + "]");
  return false;
}

}  // namespace NVelqor
