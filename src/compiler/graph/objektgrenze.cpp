// The object limit, checked while the statements are evaluated, so that a
// program far beyond it ends as soon as it passes the limit instead of after
// all of it has been evaluated and sorted.
//
// The object file counts the objects left after the passes. Those remove
// from the order only the empty objects that stand for shared uses, the
// null entries, and the objects that have a replacement at minimisation:
// calls of a kind that is replaced by its first argument (address,
// getaddress) and a not that stands first in read or an event function. A
// replacement is given to objects of these kinds only, and an object keeps
// its kind once it has one (the changes later made, address to input and
// afterc/delayc to after/delay, lead to kinds that stay). So every object
// of the order that has a kind, and not one of those, reaches the object
// file: their number never exceeds the final count, and a program refused
// on it would be refused by the object file as well.
#include <algorithm>
#include <cstddef>

#include "base/options.h"
#include "compiler/catalogue/catalogue.h"
#include "compiler/graph/objekt.h"
#include "diagnostics/messages.h"

namespace NVelqor {

namespace {

// True when the object is certain to stay in the order up to the object file.
bool bfnBleibt(const CObjekt* p) {
  if (p == nullptr) return false;
  switch (static_cast<int>(p->eTyp)) {
    case NEibHelfer::eObjUndef:
    case NEibHelfer::eObjOhneTyp:  // still being made
    case NEibHelfer::eObjLeer:
    case NEibHelfer::eObjNicht:
      return false;
    default:
      return NInternals::mpErsetzung.count(p->eTyp) == 0;
  }
}

[[noreturn]] void vfnZuVieleObjekte() {
  NMeldungen::vfnAnwenderFehler(
      NMeldungen::eFehler29, NMeldungen::cMsg.stmfLaufzeit("Eibprogramm übersteigt die maximale Anzahl der Objekte"));
}

// Order size above which the objects are counted next, after a count at
// uGroesse that found no more than the limit.
std::size_t ufnNaechsteZaehlung(std::size_t uGroesse) {
  // Counted again once the order has grown by more than an eighth: all
  // counts together cost no more than a few passes over the final order.
  return uGroesse <= sOptions.uMaxObjects ? sOptions.uMaxObjects : uGroesse + uGroesse / 8;
}

}  // namespace

void CObjektVektor::vmfObjektGrenzeZaehlen() {
  if (size() > sOptions.uMaxObjects &&
      static_cast<std::size_t>(std::count_if(begin(), end(), bfnBleibt)) > sOptions.uMaxObjects) {
    vfnZuVieleObjekte();
  }
  uNaechsteZaehlung = ufnNaechsteZaehlung(size());
}

void CObjektVektor::vmfObjektGrenzeVorausPruefen(std::size_t uNeue) const {
  std::size_t uGroesse = size();
  std::size_t uNaechste = uNaechsteZaehlung;
  std::size_t uAngehaengt = 0;
  std::size_t uBleibend = 0;
  bool bGezaehlt = false;
  while (true) {
    // The objects appended until the order is larger than uNaechste.
    const std::size_t uBisZaehlung = uNaechste >= uGroesse ? uNaechste - uGroesse + 1 : 1;
    if (uBisZaehlung > uNeue - uAngehaengt) return;
    uAngehaengt += uBisZaehlung;
    uGroesse += uBisZaehlung;
    if (uGroesse > sOptions.uMaxObjects) {
      if (!bGezaehlt) uBleibend = static_cast<std::size_t>(std::count_if(begin(), end(), bfnBleibt));
      bGezaehlt = true;
      if (uBleibend + uAngehaengt > sOptions.uMaxObjects) vfnZuVieleObjekte();
    }
    uNaechste = ufnNaechsteZaehlung(uGroesse);
  }
}

}  // namespace NVelqor
