// The range check of a written group address reads plainly fitting parts in
// place; the plain form cuts every part out and checks it as a number. Both
// give the same outcome on generated literals, in and out of range.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "compiler/evaluator/evaluator.h"
#include "diagnostics/messages.h"
#include "types/eibhelper.h"

namespace {

void vfnPlain(const std::string& stLiteral) {
  const std::size_t uAnfang = stLiteral.find_first_not_of('\'');
  const std::size_t uEnde = stLiteral.find('\'', uAnfang);
  const std::string stAdresse = stLiteral.substr(uAnfang, uEnde - uAnfang);
  static const char* const kastMax[3] = {"31", "7", "255"};
  std::size_t uPos = 0;
  for (int i = 0; i < 3; ++i) {
    const std::size_t uStrich = stAdresse.find('/', uPos);
    const std::string stTeil = stAdresse.substr(uPos, uStrich == std::string::npos ? std::string::npos : uStrich - uPos);
    NEibHelfer::vtfnCheckeWerteBereich<unsigned long long>(stTeil, NEibHelfer::SWerte{"0", kastMax[i]});
    uPos = uStrich == std::string::npos ? stAdresse.size() : uStrich + 1;
  }
}

template <typename F>
std::string stfnAusgang(F f) {
  try {
    f();
  } catch (const NMeldungen::CRuntimeError& e) {
    return std::to_string(e.eID) + " " + e.stMeldung;
  }
  return "ok";
}

TEST(Gruppenadresse, RangeCheckAsThePlainFormOnGeneratedLiterals) {
  std::mt19937 zufall(77);
  auto teil = [&]() {
    switch (zufall() % 6) {
      case 0: return std::to_string(zufall() % 1000);
      case 1: return std::to_string(zufall() % 40);
      case 2: return std::string(1 + zufall() % 3, '0') + std::to_string(zufall() % 10);
      case 3: return std::string();
      case 4: return std::string("-") + std::to_string(zufall() % 10);
      default: return std::to_string(zufall() % 9);
    }
  };
  for (int i = 0; i < 20000; ++i) {
    std::string st = std::string(1 + zufall() % 2, '\'') + teil();
    const unsigned uStriche = zufall() % 10 == 0 ? zufall() % 4 : 2;
    for (unsigned u = 0; u < uStriche; ++u) st += "/" + teil();
    st += std::string(1 + zufall() % 2, '\'') + (zufall() % 2 ? "b01" : "u08");
    ASSERT_EQ(stfnAusgang([&] { NVelqor::vfnPruefeGruppenadresse(st); }), stfnAusgang([&] { vfnPlain(st); })) << st;
  }
}

}  // namespace
