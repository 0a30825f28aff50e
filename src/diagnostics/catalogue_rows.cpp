#include "diagnostics/catalogue_rows.h"

namespace NMeldungenIntern {
namespace {

const SKatalogZeile kaGrammatik[] = {
    {"Syntax-Fehler", "Syntax Error"},
};
const SKatalogZeile kaSyntax[] = {
    {"Syntax-Fehler", "Syntax Error"},
};
const SKatalogZeile kaUser[] = {
    {"\n!! Anwendungsfehler !!\n", "\n!! User Error !!\n"},
    {" wurde mit Fehler beendet.", " ended with an error"},
};
const SKatalogZeile kaDatei[] = {
    {"Datei: ", "File: "},
};
const SKatalogZeile kaLaufzeit[] = {
    {"Falscher Datentyp", "Wrong data type"},
};
const SKatalogZeile kaMakro[] = {
    {" in Zeile [", " at line ["},
};
const SKatalogZeile kaWebServer[] = {
    {"Syntaxfehler [Webserver] in Zeile:", "Syntax error [Webserver] at line:"},
};
const SKatalogZeile kaProfiler[] = {
    {"Typ", "Type"},
};

template <std::size_t N>
constexpr SKatalogTabelle tfnTabelle(const SKatalogZeile (&a)[N]) {
  return SKatalogTabelle{a, N};
}

}  // namespace

const SKatalogTabelle kaKataloge[8] = {
    tfnTabelle(kaGrammatik), tfnTabelle(kaSyntax),    tfnTabelle(kaUser),      tfnTabelle(kaDatei),
    tfnTabelle(kaLaufzeit),  tfnTabelle(kaMakro),     tfnTabelle(kaWebServer), tfnTabelle(kaProfiler),
};

}  // namespace NMeldungenIntern
