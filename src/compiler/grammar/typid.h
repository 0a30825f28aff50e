// Grammar node ids: the number of the statement-grammar rule that built a
// node. The catalogue uses them to say which argument kinds a function takes;
// the evaluator switches on them.
#pragma once

namespace NVelqor {

enum ETypID : int {
  eBeliebig = 0,            // any kind (argument-kind rows); untagged tree node
  eGanzzahl = 1,            // -12
  eReal = 2,                // 3.14, +5
  eVariable = 3,            // a name
  eGAName = 4,              // "text" without type suffix
  eFunktionsAufruf = 5,     // name(args)
  ePrimaer = 6,             // operand (its comments build no node)
  eUnaer = 7,               // "!" or "-" before a non-literal operand
  eProdukt = 8,             // * /
  eSumme = 9,               // + -
  eVergleich = 10,          // == != <= >= =< => < >
  eKonjunktion = 11,        // and &&
  eAusdruck = 12,           // or xor ||
  eZuweisung = 13,          // name = expression
  eAnweisung = 14,          // statement; if ... then ... endif
  eKommentar = 15,          // // ... or /* ... */
  eAnweisungsListe = 16,    // statements separated by ";"
  eStart = 17,              // start rule
  eGanzzahlTyp = 18,        // 5u08, -3s16
  eRealTyp = 19,            // 3.5f16
  eProzent = 20,            // 50%
  eGALiteral = 21,          // '1/2/3'u08
  eDollarName = 22,         // $x_4
  eLeer = 23,               // empty or blank line
  eGANameTyp = 24,          // "text"u08
  eStringKurz = 25,         // $text$c14
  eString = 26,             // $text$ or $text$c1400
  eIPAdresse = 27,          // 192.168.1.2
  eIfElseOhneEndif = 28,    // if ... then ... else ... (no endif)
  eIfOhneEndif = 29,        // if ... then ... (no endif)
  eBlock = 30,              // { statements }
  eHexByte = 31,            // 0x1F
  eHexTyp = 32,             // 0x100u16
  eUnterstrichName = 33,    // __name (macro-generated code)
  ePhysAdresse = 34,        // 1.2.3
  eZeile = 35,              // line rule
  eAddressAufruf = 36,      // address(...)
  eStringLaenge = 37        // $text$c20
};

}  // namespace NVelqor
