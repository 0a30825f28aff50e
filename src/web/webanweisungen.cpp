// Page-level statements: page and group records, design, mobile zoom, web
// users, logos, responsive layout, header, footer and compact layout.
#include <cstdint>

#include "diagnostics/messages.h"
#include "web/webintern.h"

namespace NWebIntern {

using NMeldungen::cMsg;

namespace {

const std::string kstZuLang = "Maximale Länge des eingebauten WebInterfaces: 127 Bytes";

// Group and page names: longer than a label may be is user error 52.
void vfnNamensLaenge(const std::string& stName) {
  // A name exactly at the label limit in bytes passes; one byte more raises user error 52 with the
  // name quoted.
  if (NEibHelfer::ufnByteLaenge(stName.c_str()) > mpTextLimits[kstLabelID])
    NMeldungen::vfnAnwenderFehler(NMeldungen::eFehler52, cMsg.stmfWebServer(kstZuLang) + " :>" + stName + "<");
}

// navlogo, responsive, titlebarlogo: must open their source line.
void vfnAmZeilenAnfang(const char* last, const std::string& stKeyword, const char* pRecord) {
  // kpcEndParser marks how far the action read; when a line is not read to its end, the page
  // compiler quotes the text from there.
  kpcEndParser = last;
  bAnweisung = 1;
  bParseGlobal = false;
  // Each call takes one from the keyword's count in mpLimits before testing, so a count of n lets
  // n statements pass and the next one raise error 53.
  if (--mpLimits[stKeyword] < 0)
    vfnFehler(NMeldungen::eFehler53,
              cMsg.stmfWebServer("Maximalanzahl Elemente bei Nutzung des eingebauten WebInterfaces überschritten für ") + stKeyword);
  vcIWebServerConf.push_back(pRecord);
  if (uSpalten != 0) vfnFehler(NMeldungen::eFehler56, cMsg.stmfWebServer("Anweisung nur am Anfang der Zeile"));
}

// Setting mpPreset for the keyword stops the page tail in ifnExpandWebServerEineSeite from adding
// its default HDR:0x01 or FTR:0x01 record.
void vfnKopfFuss(const char* last, const std::string& stKeyword, const char* pRecord) {
  kpcEndParser = last;
  mpPreset[stKeyword] = 1;
  vcIWebServerConf.push_back(pRecord);
  bAnweisung = 1;
}

}  // namespace

void vfnPage(const char*, const char* last) {
  kpcEndParser = last;
  vcIWebServerConf.push_back("PGE:0x");
  ++mpProfile[kstPage];
}

// The text is "[$" group "$", so "[$Licht$" of size 8 gives substr(2, 5) = "Licht"; with fewer
// than three characters the group is empty.
void vfnPageGruppe(const char* first, const char* last) {
  kpcEndParser = last;
  const std::string stText(first, last);  // "[$" group "$"
  const std::string stGruppeNeu = stText.size() < 3 ? std::string() : stText.substr(2, stText.size() - 3);
  vfnNamensLaenge(stGruppeNeu);
  // A group record is written only when the group changes, and it goes ahead of the last collected
  // record; when nothing is collected it is appended.
  if (stGruppeNeu != stGruppe) {
    stGruppe = stGruppeNeu;
    vcIWebServerConf.insert(vcIWebServerConf.end() - (vcIWebServerConf.empty() ? 0 : 1), "GRP:" + stGruppeNeu);
  }
  stGruppeAktuell = stGruppeNeu;
}

// The text is "$" name "$]", so "$Start$]" gives substr(1, 5) = "Start", and ":Start" is added to
// the current record.
void vfnPageName(const char* first, const char* last) {
  kpcEndParser = last;
  const std::string stText(first, last);  // "$" name "$]"
  const std::string stName = stText.size() < 3 ? std::string() : stText.substr(1, stText.size() - 3);
  vfnNamensLaenge(stName);
  stSeiteName = stName;
  stfnAktuelleZeile() += ":" + stName;
}

void vfnDesign(const char*, const char* last) {
  kpcEndParser = last;
  vcIWebServerConf.push_back("DSN:");
}

void vfnDesignArg(const char* first, const char* last) {
  kpcEndParser = last;
  const std::string stText(first, last);
  // Dropping the delimiters and lowering the rest lets a design name match in any case.
  const std::string stName = stfnKlein(stText.size() < 2 ? std::string() : stText.substr(1, stText.size() - 2));
  const auto it = mpDesign.find(stName);
  if (it == mpDesign.end()) vfnFehler(NMeldungen::eFehler87, cMsg.stmfWebServer("Das Design ist nicht vorhanden:") + " => >" + stName + "<");
  stfnAktuelleZeile() += it->second;
}

// The zoom value goes through stfnWerteOderVariable as an unsigned 8-bit value of two digits,
// under the key "zoom", which kaDatenbereiche bounds to 1 to 255.
void vfnZoom(const char* first, const char* last) {
  kpcEndParser = last;
  const std::string stText(first, last);
  const std::string stWert = stfnWerteOderVariable(stText.substr(1, stText.size() - 2), "zoom",
                                                   NEibHelfer::eCalcUnsigned, NEibHelfer::eBit8, 2);
  vcIWebServerConf.push_back("MOZ:0x" + stWert);
}

// The ID stays in gstUserID for the password argument that follows; an ID seen before already gets
// its stored password appended here.
void vfnUser(const char* first, const char* last) {
  kpcEndParser = last;
  const std::string stText(first, last);
  const std::string stID = stText.substr(1, stText.size() - 2);
  vcIWebServerConf.push_back("USR:" + stID);
  gstUserID = stID;
  const auto it = mpUserPasswort.find(stID);
  if (it != mpUserPasswort.end()) vcIWebServerConf.back() += ":" + it->second;
}

// The first password of an ID is stored and appended; a later one must equal it, since vfnUser has
// already appended the stored one, and a different one raises error 101.
void vfnUserArg(const char* first, const char* last) {
  kpcEndParser = last;
  const std::string stText(first, last);
  const std::string stPasswort = stText.substr(1, stText.size() - 2);
  const auto it = mpUserPasswort.find(gstUserID);
  if (it == mpUserPasswort.end()) {
    stfnAktuelleZeile() += ":" + stPasswort;
    mpUserPasswort[gstUserID] = stPasswort;
  } else if (it->second != stPasswort) {
    // A password is never shown in a message. The English row of the text
    // stands in the runtime catalogue.
    vfnFehler(NMeldungen::eFehler101, cMsg.stmfLaufzeit("Passwort nicht konstant:") + " => >" + gstUserID + "-[****]<");
  }
}

// These only move kpcEndParser so the line counts as read; they write no record.
void vfnFastInit(const char*, const char* last) { kpcEndParser = last; }

void vfnEmptyLine(const char*, const char* last) { kpcEndParser = last; }

// A switch word gives 0 or 1; other text is read as hex by std::stoul, so "(2)" turns compact on,
// and text without hex digits throws, which the page compiler reports for that line.
void vfnCompact(const char* first, const char* last) {
  const std::string stText(first, last);
  const std::string stWert = stfnKlein(stText.substr(1, stText.size() - 2));
  const auto it = mpWebValues.find(stWert);
  std::uint32_t uZahl = 0;
  if (it != mpWebValues.end())
    uZahl = it->second == "0" ? 0 : 1;
  else
    uZahl = static_cast<std::uint32_t>(std::stoul(stfnWerteOderVariable(stWert), nullptr, 16));
  bCompact = uZahl != 0;
}

// The three line-start statements differ only in their limit keyword and record text.
void vfnNavlogo(const char*, const char* last) { vfnAmZeilenAnfang(last, kstNavlogo, "NAV:0x"); }
void vfnResponsive(const char*, const char* last) { vfnAmZeilenAnfang(last, kstResponsive, "RSP:0x"); }
void vfnTitlebarlogo(const char*, const char* last) { vfnAmZeilenAnfang(last, kstTitlebarlogo, "TIT:0x"); }

void vfnHeader(const char*, const char* last) { vfnKopfFuss(last, kstHeader, "HDR:0x"); }
void vfnFooter(const char*, const char* last) { vfnKopfFuss(last, kstFooter, "FTR:0x"); }

}  // namespace NWebIntern
