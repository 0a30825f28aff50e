// The budget of generated text: what #include, the macros and #addto add to
// the program beyond the files read.
#include "diagnostics/messages.h"
#include "source/source.h"

namespace NDatei {

namespace {

// Bytes of generated text of this run, and the budget.
std::size_t uErzeugtGesamt = 0;
std::size_t uErzeugtGrenze = kuHoechstErzeugt;

}  // namespace

void vfnErzeugt(std::size_t uBytes, EErzeuger eVon, const std::string& stName) {
  if (uBytes <= uErzeugtGrenze - uErzeugtGesamt) {
    uErzeugtGesamt += uBytes;
    return;
  }
  using NMeldungen::cMsg;
  // The figure is kuHoechstErzeugt (a smaller budget is the fuzzer's own).
  const std::string stText =
      eVon == eErzeugerInclude
          ? cMsg.stmfUser("Zu viel erzeugter Text: Makros, #addto und #include erzeugen zusammen höchstens 16 MiB. "
                          "#include der Datei ")
          : cMsg.stmfUser("Zu viel erzeugter Text: Makros, #addto und #include erzeugen zusammen höchstens 16 MiB. "
                          "Makro ");
  NMeldungen::vfnAnwenderFehler(NMeldungen::eFehler37, stText + "\"" + stName + "\"");
}

void vfnErzeugtZuruecksetzen() { uErzeugtGesamt = 0; }

void vfnErzeugtGrenzeSetzen(std::size_t uBytes) { uErzeugtGrenze = uBytes == 0 ? kuHoechstErzeugt : uBytes; }

}  // namespace NDatei
