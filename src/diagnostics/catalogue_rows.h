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

// A German text that some code passes with a small slip (a trailing blank,
// a misspelt word, a stray full stop) against the key of its catalogue
// row. The lookup treats it as that row; the catalogues themselves keep
// their rows unchanged.
struct SKatalogVariante {
  int iKatalog;
  const char* stVariante;  // the text as the code passes it
  const char* stZeile;     // the key of the row it stands for
};

extern const SKatalogVariante kaVarianten[];
extern const std::size_t kuVarianten;

// English texts of the messages this compiler adds beyond the classic
// catalogues (errors found in input the classic tables never reported).
// They are looked up when a text has no row of its own, so the classic
// catalogues keep exactly their rows.
struct SKatalogErgaenzung {
  int iKatalog;
  const char* stDeutsch;
  const char* stEnglisch;
};

extern const SKatalogErgaenzung kaErgaenzungen[];
extern const std::size_t kuErgaenzungen;

// Texts that have no English text on purpose: the English lookup prints its
// missing-row notice and keeps the German text, as the controller's own
// catalogues do. The one list of them; a test checks every other key that
// the sources pass to an accessor.
struct SUnuebersetzt {
  int iKatalog;
  const char* stDeutsch;
};

extern const SUnuebersetzt kaUnuebersetzt[];
extern const std::size_t kuUnuebersetzt;

}  // namespace NMeldungenIntern
