// Range checks of literal values against a value range given as text.
#include <boost/lexical_cast.hpp>
#include <iostream>
#include <string>
#include <type_traits>
#include <unordered_map>

#include "diagnostics/messages.h"
#include "base/options.h"
#include "types/eibhelper.h"

namespace NEibHelfer {

namespace {

constexpr unsigned kuVerboseBereich = 3;

// Whole text only, no blanks. The unsigned 64-bit form takes a leading "-"
// modulo 2^64 ("-1" is the largest value), kept on purpose: the web value
// rule relies on it.
template <typename T>
bool bfnLies(const std::string& stText, T& wert, std::string& stFehler) {
  try {
    wert = boost::lexical_cast<T>(stText);
    return true;
  } catch (const boost::bad_lexical_cast& e) {
    stFehler = e.what();
    return false;
  }
}

// Reading a text as a floating-point number goes through the stream
// library and costs about a thousand times the comparison that follows,
// and the same literals and bounds come again and again. What a text read
// as a floating-point number (the value, or the failure with its text) is
// kept per type, for at most kuGemerkt different texts; reading is a
// function of the text alone.
constexpr std::size_t kuGemerkt = 4096;

template <typename T>
struct SGelesen {
  bool bGut;
  T wert;
  std::string stFehler;
};

template <typename T>
bool bfnLiesGemerkt(const std::string& stText, T& wert, std::string& stFehler) {
  // Whole numbers are read without the stream library: reading costs less
  // than looking up what was read.
  if (std::is_integral<T>::value) return bfnLies(stText, wert, stFehler);
  static std::unordered_map<std::string, SGelesen<T>> mpGelesen;
  const auto it = mpGelesen.find(stText);
  if (it != mpGelesen.end()) {
    if (!it->second.bGut) {
      stFehler = it->second.stFehler;
      return false;
    }
    wert = it->second.wert;
    return true;
  }
  T gelesen{};
  std::string stGelesenFehler;
  const bool bGut = bfnLies(stText, gelesen, stGelesenFehler);
  if (mpGelesen.size() < kuGemerkt) mpGelesen.emplace(stText, SGelesen<T>{bGut, gelesen, stGelesenFehler});
  if (!bGut) {
    stFehler = stGelesenFehler;
    return false;
  }
  wert = gelesen;
  return true;
}

// The value is let through without a range test; say so when asked to.
void vfnNichtGeprueft(const std::string& stFehler) {
  if (sOptions.uVerbose < kuVerboseBereich) return;
  std::cerr << "Error: " << stFehler << std::endl;
  std::cout << "\n"
            << NMeldungen::cMsg.stmfLaufzeit("Variablen mit passenden Datentyp. Bereich wird aber nicht geprüft.")
            << std::endl;
}

std::string stfnBereich(const SWerte& sBereich) { return " [" + sBereich.stMin + ":" + sBereich.stMax + "]"; }

[[noreturn]] void vfnZuGross(const SWerte& sBereich) {
  NMeldungen::vfnWirfLaufzeit(
      NMeldungen::eFehler16,
      NMeldungen::cMsg.stmfLaufzeit("Vorgabewert zu groß für gegebenen Datentyp") + stfnBereich(sBereich));
}

[[noreturn]] void vfnZuKlein(const SWerte& sBereich) {
  NMeldungen::vfnWirfLaufzeit(
      NMeldungen::eFehler17,
      NMeldungen::cMsg.stmfLaufzeit("Vorgabewert zu klein für gegebenen Datentyp") + stfnBereich(sBereich));
}

template <typename T>
void vtfnPruefe(const std::string& stWert, const SWerte& sBereich, bool bNameMoeglich) {
  T wert{};
  T min{};
  T max{};
  std::string stFehler;
  if (!bfnLiesGemerkt(stWert, wert, stFehler)) {
    if (bNameMoeglich) {
      vfnNichtGeprueft(stFehler);
      return;
    }
    // A number that does not fit the type, or no number at all: refused on
    // the side its sign points to.
    if (!stWert.empty() && stWert[0] == '-') vfnZuKlein(sBereich);
    vfnZuGross(sBereich);
  }
  if (!bfnLiesGemerkt(sBereich.stMin, min, stFehler) || !bfnLiesGemerkt(sBereich.stMax, max, stFehler)) {
    vfnNichtGeprueft(stFehler);
    return;
  }
  // Strict comparisons: the bounds are allowed; a NaN value passes both.
  if (wert > max) vfnZuGross(sBereich);
  if (wert < min) vfnZuKlein(sBereich);
}

}  // namespace

template <typename T>
void vtfnCheckeWerteBereich(const std::string& stWert, SWerte sBereich) {
  vtfnPruefe<T>(stWert, sBereich, false);
}

template <typename T>
void vtfnCheckeWerteBereichOderName(const std::string& stWert, SWerte sBereich) {
  vtfnPruefe<T>(stWert, sBereich, true);
}

template <>
void vtfnCheckeWerteBereich<std::string>(const std::string& stWert, SWerte sBereich) {
  const unsigned long long uLaenge = stWert.size();
  unsigned max = 0;
  unsigned min = 0;
  std::string stFehler;
  if (!bfnLies(sBereich.stMax, max, stFehler)) {
    vfnNichtGeprueft(stFehler);
  } else if (uLaenge > max && sBereich.stMax != "0") {
    NMeldungen::vfnWirfLaufzeit(
        NMeldungen::eFehler34,
        NMeldungen::cMsg.stmfSyntax("String zu lang. Bitte auch Sonderzeichen mit Speicherbedarf >1 Byte bedenken."));
  }
  if (!bfnLies(sBereich.stMin, min, stFehler)) {
    vfnNichtGeprueft(stFehler);
  } else if (uLaenge < min) {
    NMeldungen::vfnWirfLaufzeit(NMeldungen::eFehler17,
                                NMeldungen::cMsg.stmfLaufzeit("Vorgabewert zu klein für gegebenen Datentyp"));
  }
}

template void vtfnCheckeWerteBereich<int>(const std::string&, SWerte);
template void vtfnCheckeWerteBereich<long long>(const std::string&, SWerte);
template void vtfnCheckeWerteBereich<unsigned long long>(const std::string&, SWerte);
template void vtfnCheckeWerteBereich<long double>(const std::string&, SWerte);
template void vtfnCheckeWerteBereich<double>(const std::string&, SWerte);
template void vtfnCheckeWerteBereichOderName<int>(const std::string&, SWerte);
template void vtfnCheckeWerteBereichOderName<long long>(const std::string&, SWerte);
template void vtfnCheckeWerteBereichOderName<unsigned long long>(const std::string&, SWerte);
template void vtfnCheckeWerteBereichOderName<long double>(const std::string&, SWerte);
template void vtfnCheckeWerteBereichOderName<double>(const std::string&, SWerte);

}  // namespace NEibHelfer
