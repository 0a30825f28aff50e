/*
 * Parses source statements line by line and hands each parse to the evaluation hook in
 * SAnschluesse. ifnParse reads the section named by eSekZarvo, ifnParseSektion reads a section and
 * its numbered copies, and ifnParseListe reads a list of statements. Before each line is parsed,
 * the shared parser state is set to that line. A partial parse is reported with its stop column
 * mapped back onto the raw, possibly joined, source lines. Errors the evaluation raises are
 * reported again with the statement's location, and a macro-generated line is named through the
 * registered macro callback.
 */
#include "compiler/statements/stmtdriver.h"

#include <cstdint>

#include "compiler/graph/parserstate.h"
#include "diagnostics/messages.h"
#include "types/sektionen.h"

namespace NVelqor {

namespace {

// Null until vfnMakroMeldungSetzen stores a callback; pfnMakroMeldung hands it back.
TMakroMeldung pfnRegistrierteMakroMeldung = nullptr;

std::string stfnRest(const TParseInfo& info, const std::string& stText) {
  return std::string(info.stop, stText.c_str() + stText.size());
}

std::size_t ufnStopSpalte(const TParseInfo& info, const std::string& stText) {
  return static_cast<std::size_t>(info.stop - stText.c_str());
}

// Statement members of the parser state for the line at uIndex.
void vfnSetzeZustand(const NBasis::TUrsprung& herkunft, std::size_t uZeilenIndex) {
  // A negative origin line marks a macro-generated line; its magnitude is the line number, so -12
  // gives bMakroZeile true and iZeile 12.
  const std::int64_t iZeile = herkunft.first;
  cParserZustand.bMakroZeile = iZeile < 0;
  cParserZustand.iZeile = static_cast<std::int32_t>(iZeile < 0 ? -iZeile : iZeile);
  cParserZustand.stDatei = herkunft.second;
  // The caller passes the index relative to the range start, not the absolute index.
  cParserZustand.uZeilenIndex = static_cast<std::uint32_t>(uZeilenIndex);
}

// The location of the statement for an error frame; a macro-generated line
// is named by its expansion record.
NMeldungen::SOrt sfnOrt(const NBasis::TUrsprung& herkunft, const std::string& stText,
                        const SAnschluesse& anschluesse) {
  NMeldungen::SOrt ort;
  ort.eArt = NMeldungen::eOrtAnweisung;
  ort.iZeile = herkunft.first;
  ort.stDatei = herkunft.second;
  ort.stText = stText;
  if (herkunft.first < 0) {
    // Without the macro expander no line can carry a macro record.
    if (anschluesse.pfnMakroMeldung == nullptr) NMeldungen::vfnInternalError(NMeldungen::eIntern132);
    // The callback is given the negative line number unchanged.
    ort.stMakroSatz = anschluesse.pfnMakroMeldung(herkunft.first);
  }
  return ort;
}

[[noreturn]] void vfnMeldeSyntaxfehler(const NBasis::SQuelltext& quelle, std::size_t uIndex,
                                       const NBasis::TUrsprung& herkunft, const std::string& stText,
                                       const TParseInfo& info, const SAnschluesse& anschluesse) {
  NMeldungen::SOrt ort = sfnOrt(herkunft, stText, anschluesse);
  NMeldungen::SStopp stopp;
  stopp.stRest = stfnRest(info, stText);
  stopp.uLaenge = info.length;
  // Only real source lines are mapped to physical lines; if the stop lies in a continuation line,
  // the reported range ends at line + following lines + 1.
  if (herkunft.first >= 0) {
    std::size_t uFolgeZeilen = 0;
    stopp.uSpalte = ufnSpalteImZeilenverbund(quelle, uIndex, ufnStopSpalte(info, stText), uFolgeZeilen);
    if (uFolgeZeilen > 0) ort.uBisZeile = static_cast<std::size_t>(herkunft.first) + uFolgeZeilen + 1;
  }
  NMeldungen::vfnSektionsSyntaxFehler(ort, stopp);
}

// An error that the evaluation of a statement raised, its text already
// carrying the evaluator's context.
template <typename TFehler>
[[noreturn]] void vfnMeldeAuswertungsfehler(NMeldungen::EFehlerArt eArt, const NBasis::TUrsprung& herkunft,
                                            const std::string& stText, const TFehler& e,
                                            const SAnschluesse& anschluesse) {
  const NMeldungen::SOrt ort = sfnOrt(herkunft, stText, anschluesse);
  NMeldungen::vfnAnweisungsFehler(&ort, eArt, e.stMeldung, e.eID);
}

}  // namespace

void vfnMakroMeldungSetzen(TMakroMeldung pfnMeldung) { pfnRegistrierteMakroMeldung = pfnMeldung; }

TMakroMeldung pfnMakroMeldung() { return pfnRegistrierteMakroMeldung; }

std::size_t ufnSpalteImZeilenverbund(const NBasis::SQuelltext& quelle, std::size_t uIndex, std::size_t uSpalte,
                                     std::size_t& uFolgeZeilen) {
  uFolgeZeilen = 0;
  // Out-of-range indices, macro lines and files without raw lengths return the column unchanged,
  // with no following lines.
  if (uIndex >= quelle.vcUrsprung.size() || quelle.vcUrsprung[uIndex].first < 0) return uSpalte;
  const NBasis::TUrsprung& herkunft = quelle.vcUrsprung[uIndex];
  const std::vector<unsigned>* pvcRoh = quelle.pvcmfRohLaengen(herkunft.second);
  if (pvcRoh == nullptr) return uSpalte;
  const std::vector<unsigned>& vcRoh = *pvcRoh;
  const std::size_t n = static_cast<std::size_t>(herkunft.first);
  // Worked example: raw lengths 10, 8, 6 from line n and column 20. 20 > 10 gives 10 with one
  // following line; 10 > 8 gives 2 with two; 2 <= 6 stops and returns column 2. A column equal to
  // a line's length stays on that line.
  if (n >= vcRoh.size() || uSpalte <= vcRoh[n]) return uSpalte;
  uSpalte -= vcRoh[n];
  uFolgeZeilen = 1;
  while (n + uFolgeZeilen < vcRoh.size() && uSpalte > vcRoh[n + uFolgeZeilen]) {
    uSpalte -= vcRoh[n + uFolgeZeilen];
    ++uFolgeZeilen;
  }
  return uSpalte;
}

void vfnParseBereich(const NBasis::SQuelltext& quelle, std::size_t uErste, std::size_t uEnde, TObjektVektor& objekte,
                     const SAnschluesse& anschluesse) {
  // The end is clamped to the number of lines, and empty lines are skipped.
  if (uEnde > quelle.vcZeilen.size()) uEnde = quelle.vcZeilen.size();
  for (std::size_t uIndex = uErste; uIndex < uEnde; ++uIndex) {
    const std::string& stText = quelle.vcZeilen[uIndex];
    if (stText.empty()) continue;
    // Texts and origins are parallel; a line without one is shown as line
    // uIndex of no file rather than read past the end. The origin is read
    // in place: a copy per statement would copy its file name.
    NBasis::TUrsprung ersatz;
    const bool bMitUrsprung = uIndex < quelle.vcUrsprung.size();
    if (!bMitUrsprung) ersatz.first = static_cast<int>(uIndex);
    const NBasis::TUrsprung& herkunft = bMitUrsprung ? quelle.vcUrsprung[uIndex] : ersatz;
    try {
      vfnSetzeZustand(herkunft, uIndex - uErste);
      const TParseInfo info = tfnParseZeile(stText);
      // vfnMeldeSyntaxfehler does not return, so a partially parsed line never reaches the
      // evaluation hook.
      if (!info.full) vfnMeldeSyntaxfehler(quelle, uIndex, herkunft, stText, info, anschluesse);
      // With no evaluation hook, lines are only parsed and checked.
      if (anschluesse.pfnAuswerten != nullptr) anschluesse.pfnAuswerten(info, objekte);
    } catch (const NMeldungen::CSyntaxError& e) {
      vfnMeldeAuswertungsfehler(NMeldungen::eArtSyntax, herkunft, stText, e, anschluesse);
    } catch (const NMeldungen::CRuntimeError& e) {
      vfnMeldeAuswertungsfehler(NMeldungen::eArtLaufzeit, herkunft, stText, e, anschluesse);
    } catch (const NMeldungen::CWarnung& e) {
      // A warning raised as an exception ends the run like a syntax error.
      vfnMeldeAuswertungsfehler(NMeldungen::eArtSyntax, herkunft, stText, e, anschluesse);
    }
  }
}

int ifnParseSektion(const NBasis::SQuelltext& quelle, const std::string& stName, TObjektVektor& objekte,
                    const SAnschluesse& anschluesse) {
  const int iKopien = quelle.imfKopien(stName);
  // k = -1 reads the section under its own name, then the copies stName_0 to stName_(n-1). A
  // missing base section returns 0; a missing copy is skipped.
  for (int k = -1; k < iKopien; ++k) {
    const std::string stSektion = k < 0 ? stName : stName + "_" + std::to_string(k);
    NBasis::TBereich bereich;
    if (!quelle.bmfBereich(stSektion, bereich)) {
      if (k < 0) return 0;
      continue;
    }
    vfnParseBereich(quelle, bereich.first, bereich.second, objekte, anschluesse);
  }
  return 1;
}

int ifnParseListe(const std::vector<std::string>& vcListe, TObjektVektor& objekte,
                  const SAnschluesse& anschluesse) {
  for (const std::string& stText : vcListe) {
    // The parse runs outside the try, and any failure of a list entry, partial parse or evaluation
    // error, counts as an internal error.
    const TParseInfo info = tfnParseListenEintrag(stText);
    if (!info.full) NMeldungen::vfnInternalError(NMeldungen::eIntern119);
    try {
      if (anschluesse.pfnAuswerten != nullptr) anschluesse.pfnAuswerten(info, objekte);
    } catch (const NMeldungen::CSyntaxError&) {
      NMeldungen::vfnInternalError(NMeldungen::eIntern120);
    } catch (const NMeldungen::CRuntimeError&) {
      // A runtime error of an internal statement is as much a fault of the
      // compiler as a syntax error there.
      NMeldungen::vfnInternalError(NMeldungen::eIntern120);
    }
  }
  return 1;
}

int ifnParse(const NBasis::SQuelltext& quelle, TObjektVektor& objekte) {
  const std::string& stName = NInternals::vcSektionen[NInternals::eSekZarvo];
  // The section must have an entry in the copy table before it is parsed.
  if (quelle.mpKopien.count(stName) == 0) NMeldungen::vfnInternalError(NMeldungen::eIntern146);
  return ifnParseSektion(quelle, stName, objekte);
}

}  // namespace NVelqor
