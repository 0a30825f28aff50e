// The English catalogue rows as data: German key to English text, per
// catalogue, in loading order.
#pragma once

#include <cstddef>

namespace NMeldungenIntern {

struct SKatalogZeile {
  const char* stDeutsch;
  const char* stEnglisch;
};

struct SKatalogTabelle {
  const SKatalogZeile* pZeilen;
  std::size_t uAnzahl;
};

// Index = catalogue number 0..7.
extern const SKatalogTabelle kaKataloge[8];

}  // namespace NMeldungenIntern
