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

// English texts of the messages that the classic catalogues have no row
// for: the messages this compiler adds (errors found in input the classic
// tables never reported) and the classic messages whose row was missing.
// They are looked up when a text has no row of its own, so the classic
// catalogues keep exactly their rows. Every key the sources look up has an
// English text (the message-key test checks it).
struct SKatalogErgaenzung {
  int iKatalog;
  const char* stDeutsch;
  const char* stEnglisch;
};

extern const SKatalogErgaenzung kaErgaenzungen[];
extern const std::size_t kuErgaenzungen;

}  // namespace NMeldungenIntern
