// [ModBusTCP]: one Modbus TCP register per line, bridged to a KNX group
// address; each line gives the eight settings of one group in the object
// file.
#include <boost/lexical_cast.hpp>
#include "base/parserbibliothek.h"
#include <boost/tokenizer.hpp>
#include <cstdint>
#include <cstdio>
#include <map>

#include "compiler/evaluator/evaluator.h"
#include "types/sektionen.h"
#include "diagnostics/messages.h"
#include "base/options.h"
#include "source/source.h"
#include "esf/esf.h"
#include "sections/config.h"
#include "sections/sections.h"
#include "types/eibhelper.h"

namespace NVelqor {

namespace {

using NMeldungen::cMsg;
namespace sp = boost::spirit::classic;

constexpr std::size_t kuFelder = 6;
constexpr unsigned kuByteMax = 255;

// Messages of the fields, by field number 1 to 5.
struct SFeldFehler {
  NMeldungen::EMeldungenID eID;
  const char* kstMeldung;
};
const SFeldFehler kaFeldFehler[] = {
    {NMeldungen::eFehler108, "IP Adresse in der Syntax NNN.NNN.NNN.NNN (NNN=0..255) oder als definierte Variable erwartet"},
    {NMeldungen::eFehler109, "Wertvorgabe 0..255[u08] oder definierte Variable erwartet"},
    {NMeldungen::eFehler109, "Wertvorgabe 0..255[u08] oder definierte Variable erwartet"},
    {NMeldungen::eFehler109, "Wertvorgabe 0..255[u08] oder definierte Variable erwartet"},
    {NMeldungen::eFehler110, "Wertvorgabe Fliesskommazahl[f32] oder definierte Variable erwartet"},
};
// The keyword whose value range a declared constant must keep, by field.
const char* const kaBereich[] = {nullptr, "u08", "u08", "u08", "f32"};

// One line of the section while it is read.
struct SZeile {
  const std::string& stSektion;
  const std::string& stText;
};

// The field's place in messages: " >field< in [ModBusTCP]".
std::string stfnFeldOrt(const SZeile& z, const std::string& stFeld) {
  return " >" + stFeld + "< in [" + z.stSektion + "]";
}

[[noreturn]] void vfnFeldFehler(const SZeile& z, NMeldungen::EMeldungenID eID, const std::string& stMeldung,
                                const std::string& stFeld) {
  NMeldungen::vfnAnwenderFehler(eID, cMsg.stmfUser(stMeldung) + stfnFeldOrt(z, stFeld));
}

// A fault of a declared constant's value: the field and the whole line.
[[noreturn]] void vfnKonstantenFehler(const SZeile& z, NMeldungen::EMeldungenID eID, const std::string& stText,
                                      const std::string& stFeld) {
  NMeldungen::vfnAnwenderFehler(eID, stText + stfnFeldOrt(z, stFeld) + ": >" + z.stText + "<");
}

bool bfnGanz(const sp::parse_info<std::string::const_iterator>& info) { return info.full; }

// A byte value 0..255 in decimal digits.
bool bfnByteLiteral(const std::string& st, bool bMitSuffix) {
  unsigned u = 0;
  const auto zahl = sp::uint_p[sp::assign_a(u)];
  const bool bTreffer = bMitSuffix ? bfnGanz(sp::parse(st.begin(), st.end(), zahl >> !sp::str_p("u08")))
                                   : bfnGanz(sp::parse(st.begin(), st.end(), zahl));
  return bTreffer && u <= kuByteMax;
}

// Four byte values joined by full stops.
bool bfnIpLiteral(const std::string& st) {
  unsigned a[4] = {0, 0, 0, 0};
  const auto teil = [&](int i) { return sp::uint_p[sp::assign_a(a[i])]; };
  if (!bfnGanz(sp::parse(st.begin(), st.end(), teil(0) >> '.' >> teil(1) >> '.' >> teil(2) >> '.' >> teil(3))))
    return false;
  for (unsigned u : a)
    if (u > kuByteMax) return false;
  return true;
}

// A real number, optionally followed by "f32" (which no number can end
// in), whose value lies in the f32 range: a factor beyond it would reach the
// controller as infinity.
bool bfnRealLiteral(const std::string& st) {
  const std::string kstSuffix = "f32";
  std::string stZahl = st;
  if (stZahl.size() >= kstSuffix.size() && stZahl.compare(stZahl.size() - kstSuffix.size(), kstSuffix.size(), kstSuffix) == 0)
    stZahl.resize(stZahl.size() - kstSuffix.size());
  if (!bfnGanz(sp::parse(stZahl.cbegin(), stZahl.cend(), sp::real_p))) return false;
  try {
    NEibHelfer::vtfnCheckeWerteBereich<long double>(stZahl, NInternals::mpDatenbereich.at(kaBereich[4]));
  } catch (const NMeldungen::CRuntimeError&) {
    return false;
  }
  return true;
}

// Fields 1 to 5: a declared constant of the field's type or a literal.
void vfnWertFeld(const SZeile& z, std::size_t uFeld, const std::string& stFeld) {
  NEibHelfer::ECalcType eCalc = NEibHelfer::eCalcUndef;
  NEibHelfer::EBitLen eBit = NEibHelfer::eBitUndef;
  if (!NEibHelfer::bfnModbusKonfiguration(NEibHelfer::EModBusKonf(uFeld), eCalc, eBit)) return;
  std::vector<std::string>& vcAus = sOptions.vcModBusConf;
  std::string stWert;
  if (bfnIstKonstante(stFeld, stWert, eCalc, eBit)) {
    if (uFeld == 0) {
      std::uint32_t v = 0;
      try {
        v = boost::lexical_cast<std::uint32_t>(stWert);
      } catch (const boost::bad_lexical_cast&) {
        vfnKonstantenFehler(z, kaFeldFehler[0].eID, cMsg.stmfUser(kaFeldFehler[0].kstMeldung), stFeld);
      }
      vcAus.push_back(std::to_string(v >> 24) + "." + std::to_string((v >> 16) & 255) + "." +
                      std::to_string((v >> 8) & 255) + "." + std::to_string(v & 255));
      return;
    }
    const NEibHelfer::SWerte& sBereich = NInternals::mpDatenbereich.at(kaBereich[uFeld]);
    try {
      if (eCalc == NEibHelfer::eCalcFloat) {
        NEibHelfer::vtfnCheckeWerteBereich<long double>(stWert, sBereich);
      } else {
        NEibHelfer::vtfnCheckeWerteBereich<int>(stWert, sBereich);
      }
    } catch (const NMeldungen::CRuntimeError& e) {
      vfnKonstantenFehler(z, e.eID, e.stMeldung, stFeld);
    }
    vcAus.push_back(stWert);
    return;
  }
  const bool bGut = uFeld == 0 ? bfnIpLiteral(stFeld) : uFeld == 4 ? bfnRealLiteral(stFeld) : bfnByteLiteral(stFeld, true);
  if (!bGut) vfnFeldFehler(z, kaFeldFehler[uFeld].eID, kaFeldFehler[uFeld].kstMeldung, stFeld);
  vcAus.push_back(stFeld);
}

// A value type the controller can bridge: both halves settled.
bool bfnWertTyp(NEibHelfer::EBitLen eBit, NEibHelfer::ECalcType eCalc) {
  return eBit != NEibHelfer::eBitUndef && eBit != NEibHelfer::eBitNoRet && eCalc != NEibHelfer::eCalcUndef;
}

std::string stfnHexAdresse(unsigned uAdresse) {
  char ac[16];
  std::snprintf(ac, sizeof ac, "0x%04x", uAdresse);
  return ac;
}

// Field 6: «"Name-a/b/c"», an imported address by its name, or 'a/b/c'
// followed by a type keyword.
void vfnAdressFeld(const SZeile& z, const std::map<std::string, const CObjekt*>& mpInputs, const std::string& stFeld) {
  std::vector<std::string>& vcAus = sOptions.vcModBusConf;
  const auto anfuehrung = sp::confix_p(sp::ch_p('"'), *sp::anychar_p, sp::ch_p('"'));
  const sp::parse_info<std::string::const_iterator> infoName = sp::parse(stFeld.begin(), stFeld.end(), anfuehrung);
  std::string stAdresse;
  std::string stSuffix;
  const bool bName = infoName.full;
  if (!bName) {
    const auto apostroph = sp::confix_p(sp::ch_p('\''), (*sp::anychar_p)[sp::assign_a(stAdresse)], sp::ch_p('\''));
    if (infoName.hit ||
        !sp::parse(stFeld.begin(), stFeld.end(), apostroph >> (*sp::alnum_p)[sp::assign_a(stSuffix)]).full) {
      NMeldungen::vfnAnwenderFehler(NMeldungen::eFehler111,
                                    cMsg.stmfUser("\n  Eib-Adresse erwartet") + ": >" + z.stText + "<");
    }
  }

  const CObjekt* pImport = nullptr;
  unsigned uAdresse = 0;
  if (bName) {
    // The name of an imported address, written as the program writes it.
    const auto it = NInternals::mpVariablen.find(stFeld);
    if (it != NInternals::mpVariablen.end() && it->second != nullptr &&
        it->second->eTyp == NEibHelfer::eObjGruppenadresse &&
        it->second->mpEigenschaften.bmfHat(NInternals::eEigAdresse)) {
      pImport = it->second;
    }
    if (pImport == nullptr) vfnFeldFehler(z, NMeldungen::eFehler112, "EIB-Adresse fehlerhaft in ", stFeld);
    stAdresse = std::string(pImport->mpEigenschaften.svmfText(NInternals::eEigAdresse));
  }
  if (!NEsfIntern::bfnEsfAdresseGueltig(stAdresse))
    vfnFeldFehler(z, NMeldungen::eFehler112, "EIB-Adresse fehlerhaft in ", stFeld);
  {
    unsigned a = 0, b = 0, c = 0;
    std::sscanf(stAdresse.c_str(), "%u/%u/%u", &a, &b, &c);
    uAdresse = (a << 11) + (b << 8) + c;
  }
  vcAus.push_back(stfnHexAdresse(uAdresse));

  // The type: that of the input object through which the program reads
  // the address, else the keyword's, else the imported address's own. Every
  // imported address has an input object from its import; one that neither
  // the export nor the program gave a type has none to take.
  const auto itInput = mpInputs.find("input(" + stFeld + ")");
  const CObjekt* pTyp = itInput == mpInputs.end() ? nullptr : itInput->second;
  NEibHelfer::ECalcType eCalc = NEibHelfer::eCalcUndef;
  NEibHelfer::EBitLen eBit = NEibHelfer::eBitUndef;
  bool bTypGut = true;
  if (pTyp != nullptr || pImport != nullptr) {
    const CObjekt* pQuelle = pTyp != nullptr ? pTyp : pImport;
    eCalc = pQuelle->eCalcTyp;
    eBit = pQuelle->eBitLen;
    bTypGut = bfnWertTyp(eBit, eCalc);
  } else {
    std::string stTyp = stSuffix;
    for (char& ch : stTyp)
      if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    bTypGut = stTyp.size() >= 2 && NInternals::mpDatenbereich.count(stTyp) != 0;
    if (bTypGut) {
      eCalc = NEibHelfer::efnCalcDatentyp(stTyp);
      eBit = NEibHelfer::efnBitLaengeDatentyp(stTyp);
    }
  }
  if (!bTypGut) vfnFeldFehler(z, NMeldungen::eFehler112, "EIB-Adresse mit fehlerhaftem Datentyp in ", stFeld);
  vcAus.push_back(std::to_string(static_cast<int>(eCalc)));
  vcAus.push_back(std::to_string(static_cast<int>(eBit)));
}

}  // namespace

int ifnModBusConf(const NBasis::SQuelltext& quelle, const TObjektVektor& vcObjekte) {
  const std::string& stSektion = NInternals::vcSektionen[NInternals::eSekModBusTCP];
  std::vector<std::string> vcZeilen;
  if (!bfnSektionsZeilen(quelle, stSektion, vcZeilen)) return 1;
  // The first object of each input text, in vector order.
  std::map<std::string, const CObjekt*> mpInputs;
  const std::string kstInput = "input(";
  for (const CObjekt* p : vcObjekte)
    if (p != nullptr && p->stFunktional.compare(0, kstInput.size(), kstInput) == 0) mpInputs.emplace(p->stFunktional, p);
  // Room for the settings of every line at once: grown step by step, the
  // list of a section of many lines took twice its room while it moved.
  sOptions.vcModBusConf.reserve(sOptions.vcModBusConf.size() + (kuFelder + 2) * vcZeilen.size());
  for (const std::string& stZeile : vcZeilen) {
    if (bfnKommentarOderLeer(stZeile)) continue;
    const SZeile z{stSektion, stZeile};
    const boost::tokenizer<boost::char_separator<char>> zerleger(stZeile, boost::char_separator<char>(":,;#"));
    std::vector<std::string> vcFelder(zerleger.begin(), zerleger.end());
    // The first field is read even when there is none.
    if (vcFelder.empty()) vcFelder.emplace_back();
    for (std::size_t i = 0; i < vcFelder.size() && i < kuFelder; ++i) {
      std::string stFeld = vcFelder[i];
      NDatei::vfnEntferneLeerzeichen(stFeld);
      if (i + 1 < kuFelder) {
        vfnWertFeld(z, i, stFeld);
      } else {
        vfnAdressFeld(z, mpInputs, stFeld);
      }
    }
    // Every line gives one whole group of eight settings.
    if (vcFelder.size() != kuFelder) {
      NMeldungen::vfnAnwenderFehler(NMeldungen::eFehler111,
                                    cMsg.stmfSyntax("Falsches Format: Es müssen exakt ") + std::to_string(kuFelder) +
                                        cMsg.stmfSyntax(" definiert werden") + " in [" + stSektion + "]: >" +
                                        stZeile + "<");
    }
  }
  return 1;
}

}  // namespace NVelqor
