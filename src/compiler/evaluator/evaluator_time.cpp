// The time and date switches of the call case: wtime, htime, mtime, stime,
// their c-forms, date, month and day. The name decides the value range of
// each argument, the order in which the arguments are evaluated (which is
// the order of the call object's parameters) and the order of the argument
// texts in the canonical text.
#include <array>
#include <cstring>
#include <string_view>

#include "compiler/evaluator/evaluator_calls.h"
#include "diagnostics/messages.h"

namespace NVelqor {

namespace {

// One argument's value range as decimal texts.
struct SBereich {
  const char* kstMin;
  const char* kstMax;
};

// One name: the ranges of its arguments in source order, the evaluation
// order and the text order (argument numbers counted from 0).
struct SZeitZeile {
  std::string_view svName;  // compared by length first: most calls are none of these
  int iAnzahl;
  SBereich aBereich[4];
  int aiAuswertung[4];
  int aiText[4];
};

constexpr SBereich kStunde{"0", "23"};
constexpr SBereich kMinute{"0", "59"};
constexpr SBereich kSekunde{"0", "59"};
constexpr SBereich kWochentag{"0", "8"};
constexpr SBereich kTag{"1", "31"};
constexpr SBereich kMonat{"1", "12"};
constexpr SBereich kJahr{"0", "255"};

// The switches begin with the last time unit: seconds before minutes
// before hours, the weekday last. htime keeps the source order in its text.
const SZeitZeile kaZeitZeilen[] = {
    {"wtime", 4, {kStunde, kMinute, kSekunde, kWochentag}, {2, 1, 0, 3}, {2, 1, 0, 3}},
    {"cwtime", 4, {kStunde, kMinute, kSekunde, kWochentag}, {2, 1, 0, 3}, {2, 1, 0, 3}},
    {"htime", 3, {kStunde, kMinute, kSekunde}, {2, 1, 0}, {0, 1, 2}},
    {"chtime", 3, {kStunde, kMinute, kSekunde}, {2, 1, 0}, {0, 1, 2}},
    {"mtime", 2, {kMinute, kSekunde}, {1, 0}, {1, 0}},
    {"cmtime", 2, {kMinute, kSekunde}, {1, 0}, {1, 0}},
    {"stime", 1, {kSekunde}, {0}, {0}},
    {"cstime", 1, {kSekunde}, {0}, {0}},
    {"date", 3, {kTag, kMonat, kJahr}, {0, 1, 2}, {0, 1, 2}},
    {"month", 2, {kTag, kMonat}, {0, 1}, {0, 1}},
    {"day", 1, {kTag}, {0}, {0}},
};

const SZeitZeile* pfnZeitZeile(const std::string& stName) {
  for (const SZeitZeile& zeile : kaZeitZeilen) {
    if (std::string_view(stName) == zeile.svName) return &zeile;
  }
  return nullptr;
}

}  // namespace

bool bfnZeitFunktion(SAufruf& aufruf) {
  const SZeitZeile* pZeile = pfnZeitZeile(aufruf.stName);
  if (pZeile == nullptr) return false;
  const auto& vcKinder = aufruf.itKnoten->children;
  // The catalogue's count check has made sure of the arguments already; a
  // count row that says otherwise must not lead past the end of them.
  if (vcKinder.size() != static_cast<std::size_t>(pZeile->iAnzahl)) {
    NMeldungen::vfnWirfSyntax(NMeldungen::eFehler10,
                              NMeldungen::cMsg.stmfSyntax("Falsche Anzahl von Argumente von "));
  }

  const bool bTextInFolge = std::memcmp(pZeile->aiAuswertung, pZeile->aiText, sizeof pZeile->aiText) == 0;
  std::array<std::string, 4> aTexte;
  aufruf.stText += "(";
  for (int i = 0; i < pZeile->iAnzahl; ++i) {
    const int iArgument = pZeile->aiAuswertung[i];
    const TKnotenConstIter itArgument = vcKinder.begin() + iArgument;
    vfnCheckeArgumentBereich(stfnKnotenText(*itArgument), pZeile->aBereich[iArgument].kstMin,
                             pZeile->aBereich[iArgument].kstMax);
    const SArgumentLink link{aufruf.eID, true, false, false, -1, false};
    aTexte[iArgument] = stfnArgument(aufruf, itArgument, link);
    if (bTextInFolge) {
      if (i != 0) aufruf.stText += ",";
      aufruf.stText += aTexte[iArgument];
    }
  }
  if (!bTextInFolge) {
    for (int i = 0; i < pZeile->iAnzahl; ++i) {
      if (i != 0) aufruf.stText += ",";
      aufruf.stText += aTexte[pZeile->aiText[i]];
    }
  }
  return true;
}

}  // namespace NVelqor
