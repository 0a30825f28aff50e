// The statement grammar against its plain form. The grammar tries an
// alternative only where its first character can stand, keeps the parse of
// an if's condition and branches for the later tries and moves subtrees
// instead of copying them; the plain form below is the grammar as its rules
// read, without any of that. On many generated statements both must accept
// the same text, stop at the same place and build the same tree.
#include <gtest/gtest.h>

// The library's headers first, see there.
#include "compiler/grammar/bibliothek.h"

#include <random>
#include <string>
#include <vector>

namespace {

using namespace boost::spirit::classic;
using namespace NVelqor;

struct SVorlage : public grammar<SVorlage> {
  template <typename ScannerT>
  struct definition {
    template <int N>
    using TRegel = rule<ScannerT, parser_context<>, parser_tag<N> >;

    TRegel<eGanzzahl> rGanzzahl;
    TRegel<eReal> rReal;
    TRegel<eVariable> rName;
    TRegel<eGAName> rGAName;
    TRegel<eFunktionsAufruf> rAufruf;
    TRegel<ePrimaer> rPrimaer;
    TRegel<eUnaer> rUnaer;
    TRegel<eProdukt> rProdukt;
    TRegel<eSumme> rSumme;
    TRegel<eVergleich> rVergleich;
    TRegel<eKonjunktion> rKonjunktion;
    TRegel<eAusdruck> rAusdruck;
    TRegel<eZuweisung> rZuweisung;
    TRegel<eAnweisung> rAnweisung;
    TRegel<eKommentar> rKommentar;
    TRegel<eAnweisungsListe> rListe;
    TRegel<eStart> rStart;
    TRegel<eGanzzahlTyp> rGanzzahlTyp;
    TRegel<eRealTyp> rRealTyp;
    TRegel<eProzent> rProzent;
    TRegel<eGALiteral> rGALiteral;
    TRegel<eDollarName> rDollarName;
    TRegel<eLeer> rLeer;
    TRegel<eGANameTyp> rGANameTyp;
    TRegel<eStringKurz> rStringKurz;
    TRegel<eString> rString;
    TRegel<eIPAdresse> rIPAdresse;
    TRegel<eIfElseOhneEndif> rIfElseOhneEndif;
    TRegel<eIfOhneEndif> rIfOhneEndif;
    TRegel<eBlock> rBlock;
    TRegel<eHexByte> rHexByte;
    TRegel<eHexTyp> rHexTyp;
    TRegel<eUnterstrichName> rUnterstrichName;
    TRegel<ePhysAdresse> rPhysAdresse;
    TRegel<eZeile> rZeile;
    TRegel<eAddressAufruf> rAddressAufruf;
    TRegel<eStringLaenge> rStringLaenge;

    explicit definition(SVorlage const&) {
      // Literals: one lexical leaf each.
      rGanzzahl = lexeme_d[token_node_d[!ch_p('-') >> +digit_p]];
      rReal = lexeme_d[token_node_d[real_p]];
      rGanzzahlTyp =
          lexeme_d[token_node_d[!(ch_p('-') | '+') >> +digit_p >> (ch_p('s') | 'u' | 'b') >> digit_p >> digit_p]];
      rRealTyp = lexeme_d[token_node_d[real_p >> 'f' >> digit_p >> digit_p]];
      rProzent = lexeme_d[token_node_d[!ch_p('-') >> +digit_p >> !ch_p('.') >> !digit_p >> '%']];
      rIPAdresse = lexeme_d[token_node_d[+digit_p >> '.' >> +digit_p >> '.' >> +digit_p >> '.' >> +digit_p]];
      rPhysAdresse = lexeme_d[token_node_d[digit_p >> !digit_p >> '.' >> digit_p >> !digit_p >> '.' >> digit_p >>
                                           !digit_p >> !digit_p]];
      rHexByte = lexeme_d[token_node_d[str_p("0x") >> xdigit_p >> !xdigit_p]];
      rHexTyp = lexeme_d[token_node_d[str_p("0x") >> +xdigit_p >> 'u' >> digit_p >> digit_p]];

      // Names. The keyword exclusions are case-sensitive: «If» is a name.
      rName = lexeme_d[token_node_d[(+alpha_p >> *(alnum_p | '_')) - (str_p("else") | "endif" | "if")]];
      rUnterstrichName = lexeme_d[token_node_d[str_p("__") >> *(alnum_p | '_')]];
      rDollarName = lexeme_d[token_node_d[+ch_p('$') >> +alpha_p >> *(alnum_p | '_')]];

      // Group addresses by ETS name or written as main/middle/sub.
      rGAName = lexeme_d[token_node_d[ch_p('"') >> *(anychar_p - '"') >> '"']];
      rGANameTyp = lexeme_d[token_node_d[ch_p('"') >> *(anychar_p - '"') >> '"' >>
                                         (ch_p('y') | 't' | 'd' | 's' | 'u' | 'b' | 'c' | 'f') >> digit_p >> digit_p]];
      rGALiteral = lexeme_d[token_node_d[+ch_p('\'') >> digit_p >> !digit_p >> '/' >> digit_p >> !digit_p >> '/' >>
                                         digit_p >> !digit_p >> !digit_p >> +ch_p('\'') >>
                                         (ch_p('y') | 't' | 'd' | 's' | 'u' | 'b' | 'f' | 'c') >> digit_p >> digit_p]];

      // Strings: the node covers only «$...$»; the suffix builds no node.
      rStringKurz = lexeme_d[token_node_d[ch_p('$') >> *(anychar_p - '$') >> '$'] >> no_node_d[ch_p('c')] >>
                             no_node_d[ch_p('1')] >> no_node_d[ch_p('4')]];
      rString = lexeme_d[token_node_d[ch_p('$') >> *(anychar_p - '$') >> '$'] >>
                         !(no_node_d[ch_p('c')] >> no_node_d[ch_p('1')] >> no_node_d[ch_p('4')] >>
                           no_node_d[ch_p('0')] >> no_node_d[ch_p('0')])];
      rStringLaenge = lexeme_d[token_node_d[ch_p('$') >> *(anychar_p - '$') >> '$' >> 'c' >>
                                            (+digit_p - (str_p("14") | "1400"))]];

      // A comment is one leaf; a block comment takes the ";" that follow it.
      // The blanks allowed before such a ";" are spelled out because the
      // leaf must not start with the blanks in front of the comment.
      const auto kommentarText = comment_p("//") | (comment_p("/*", "*/") >> *(*space_p >> ';'));
      rKommentar = lexeme_d[token_node_d[kommentarText]];
      // Comments around an operand build no node.
      const auto operandKommentar = no_node_d[lexeme_d[kommentarText]];
      rLeer = *ch_p(' ');

      // Calls: the name becomes the root, the arguments its children.
      rAufruf = root_node_d[lexeme_d[token_node_d[(+alpha_p >> *(alnum_p | '_')) -
                                                  (str_p("else") | "endif" | "if" | "address")]]] >>
                no_node_d[ch_p('(')] >> !rAusdruck >> *(no_node_d[ch_p(',')] >> rAusdruck) >> no_node_d[ch_p(')')];
      rAddressAufruf = root_node_d[lexeme_d[token_node_d[str_p("address")]]] >> no_node_d[ch_p('(')] >>
                       !rAusdruck >> *(no_node_d[ch_p(',')] >> rAusdruck) >> no_node_d[ch_p(')')];

      // Expressions, from the strongest binding to the weakest. Literal
      // groups take the longest match; ties go to the later alternative.
      rPrimaer = *operandKommentar >>
                 (longest_d[rIPAdresse | rPhysAdresse | rGanzzahl | rGanzzahlTyp | rRealTyp | rProzent | rHexByte |
                            rHexTyp] |
                  longest_d[rString | rStringKurz | rStringLaenge] | rAufruf | rAddressAufruf | rName |
                  rUnterstrichName | longest_d[rGAName | rGANameTyp] | rGALiteral |
                  inner_node_d[ch_p('(') >> rAusdruck >> ch_p(')')]) >>
                 *operandKommentar;
      rUnaer = longest_d[rIPAdresse | rPhysAdresse | rHexByte | rHexTyp | rReal | rGanzzahl | rGanzzahlTyp |
                         rRealTyp | rProzent] |
               (!root_node_d[ch_p('-') | '!'] >> rPrimaer);
      rProdukt = rUnaer >> *(root_node_d[ch_p('*') | '/'] >> rUnaer);
      rSumme = rProdukt >> *(root_node_d[ch_p('+') | '-'] >> rProdukt);
      rVergleich = rSumme >> *(root_node_d[str_p("==") | "!=" | "<=" | ">=" | "=<" | "=>" | "<" | ">"] >> rSumme);
      rKonjunktion = rVergleich >> *(root_node_d[as_lower_d["and"] | str_p("&&")] >> rVergleich);
      // An expression that an if without endif matches at least as far is
      // left to the statement rule, which reaches it through rule 28.
      rAusdruck = ((rKonjunktion >> *(root_node_d[as_lower_d["or"] | as_lower_d["xor"] | str_p("||")] >>
                                      rKonjunktion)) -
                   rIfElseOhneEndif) -
                  rIfOhneEndif;

      // Statements.
      rZuweisung = +(rName | rDollarName | rUnterstrichName) >> root_node_d[ch_p('=')] >> rAusdruck >> *rKommentar;
      rAnweisung = *rKommentar >>
                   ((root_node_d[as_lower_d["if"]] >> rAusdruck >> as_lower_d["then"] >> rBlock >>
                     ((as_lower_d["else"] >> rBlock >> as_lower_d["endif"]) | as_lower_d["endif"])) |
                    rZuweisung | rAusdruck | rIfElseOhneEndif) >>
                   *rKommentar;
      rIfElseOhneEndif = (root_node_d[as_lower_d["if"]] >> rAusdruck >> no_node_d[as_lower_d["then"]] >> rBlock >>
                          no_node_d[as_lower_d["else"]] >> rBlock) |
                         rIfOhneEndif;
      rIfOhneEndif = root_node_d[as_lower_d["if"]] >> rAusdruck >> no_node_d[as_lower_d["then"]] >> rBlock;
      rListe = rAnweisung >>
               longest_d[(*root_node_d[ch_p(';')] >> *rKommentar) |
                         *((root_node_d[ch_p(';')] >> rAnweisung >>
                            *((no_node_d[ch_p(';')] >> rAnweisung) | no_node_d[ch_p(';')])) >>
                           *rKommentar)];
      rBlock = (ch_p('{') >> rListe >> !ch_p('}')) | rListe;
      rZeile = (*rKommentar >> rBlock >> *rKommentar) | (rAufruf >> *rKommentar) | (rAddressAufruf >> *rKommentar) |
               rKommentar;
      rStart = rZeile | rLeer;
    }

    TRegel<eStart> const& start() const { return rStart; }
  };
};

struct SErgebnis {
  bool bVoll = false;
  std::size_t uLaenge = 0;
  std::size_t uStopp = 0;
  std::string stBaum;
  bool operator==(const SErgebnis& e) const {
    return bVoll == e.bVoll && uLaenge == e.uLaenge && uStopp == e.uStopp && stBaum == e.stBaum;
  }
};

void PrintTo(const SErgebnis& e, std::ostream* os) {
  *os << (e.bVoll ? "full" : "partial") << " length " << e.uLaenge << " stop " << e.uStopp << " tree " << e.stBaum;
}

SErgebnis sfnErgebnis(const TParseInfo& info, const std::string& st) {
  return SErgebnis{info.full, info.length, static_cast<std::size_t>(info.stop - st.c_str()), stfnBaumDump(info)};
}

SErgebnis sfnVorlage(const std::string& st, bool bZeile) {
  static const SVorlage vorlage;
  const char* p = st.c_str();
  if (bZeile) return sfnErgebnis(ast_parse<TKnotenFabrik>(p, p + st.size(), vorlage >> !end_p, space_p), st);
  return sfnErgebnis(ast_parse<TKnotenFabrik>(p, p + st.size(), vorlage, space_p), st);
}

// Statements from the words of the language, in part built as statements,
// in part thrown together, with and without blanks between the words.
std::string stfnZufallsAnweisung(std::mt19937& zufall) {
  static const char* const kaWoerter[] = {
      "a", "b", "x1", "If", "if", "IF", "then", "THEN", "else", "endif", "ENDIF", "and", "AND", "or", "xor", "XOR",
      "address", "f", "max", "__t", "$x_4", "5", "-3", "5u08", "-3s16", "+5", "3.14", ".5", "3.5f16", "50%", "-2.5%",
      "0x1F", "0x100u16", "0x100", "1.2.3", "15.15.255", "192.168.1.2", "$abc$", "$x$c14", "$t$c1400", "$a$c20",
      "\"Licht-1/2/3\"", "\"L\"b01", "'1/2/3'b01", "'1/2/3'u17", "+", "-", "*", "/", "==", "!=", "<", ">", "<=",
      ">=", "=<", "=>", "&&", "||", "!", "(", ")", "(", ")", ",", ";", ";", "=", "=", "{", "}", "// note",
      "/* c */", "/* c */;", "orb", "ifa", "$", "\"", "'", "%", ".",
      // Literals near the forms whose winner the grammar knows from their
      // characters, and past them.
      "18", "-18", "18e5", "18.5", "18.5f16", "-1.5f32", "1.5f1", "18u080", "18u8", "18.", "18f16", "007", "1.2",
      "99999999999999999999999", "-0x1F", "18.5e3", "+1.5f16", "20u08x", "3.5f16_", "-7s16", "2b01"};
  const std::size_t kuWoerter = sizeof(kaWoerter) / sizeof(kaWoerter[0]);
  static const char* const kaAusdruecke[] = {"a + b * 3", "-x1", "!(a)", "f(a, 5u08)", "max(a,b,c)",
                                             "address(a)", "(a or b) and c", "a < b < c", "\"Licht-1/2/3\"",
                                             "hour() >= 22u08", "$t$c14", "'1/2/3'b01 + 1",
                                             "18f16 + -3 * 2.5", "20u08 - 1.5f16 / 7s16", "-18.25 < 3",
                                             "max(1, 2.5, 3u08, -4.5f32)", "(a /* c */) * f(/* d */ b)"};
  const std::size_t kuAusdruecke = sizeof(kaAusdruecke) / sizeof(kaAusdruecke[0]);
  std::string st;
  const unsigned uForm = zufall() % 4;
  auto ausdruck = [&] { return std::string(kaAusdruecke[zufall() % kuAusdruecke]); };
  if (uForm == 0) {
    st = "x = " + ausdruck();
  } else if (uForm == 1) {
    const int iTiefe = 1 + static_cast<int>(zufall() % 3);
    std::string stInnen = "y = " + ausdruck();
    for (int i = 0; i < iTiefe; ++i) {
      const unsigned u = zufall() % 4;
      if (u == 0) stInnen = "if " + ausdruck() + " then " + stInnen + " endif";
      if (u == 1) stInnen = "if " + ausdruck() + " then " + stInnen + " else z = 1 endif";
      if (u == 2) stInnen = "if " + ausdruck() + " then " + stInnen;
      if (u == 3) stInnen = "if " + ausdruck() + " then {" + stInnen + "; w = 2}";
    }
    st = stInnen;
  } else if (uForm == 2) {
    st = "a = 1; " + ausdruck() + "; b = 2;";
  }
  // Words thrown in anywhere.
  const std::size_t uWoerter = zufall() % 8;
  for (std::size_t i = 0; i < uWoerter; ++i) {
    const std::string stWort = kaWoerter[zufall() % kuWoerter];
    const std::size_t uPos = st.empty() ? 0 : zufall() % (st.size() + 1);
    // Mostly blanks, some with every other kind of white space, a few with
    // control and high characters that are no white space.
    static const char* const kaZwischen[] = {"", "", " ", " ", " ", "\t\r\n\v\f ", " \x1c\xa0"};
    const std::string stZwischen = kaZwischen[zufall() % 7];
    st.insert(uPos, stZwischen + stWort + stZwischen);
  }
  return st;
}

TEST(GrammatikVorlage, SameTreesAndStopsAsThePlainRules) {
  int iVoll = 0;
  for (unsigned uSaat = 0; uSaat < 6000; ++uSaat) {
    std::mt19937 zufall(uSaat);
    const std::string st = stfnZufallsAnweisung(zufall);
    for (bool bZeile : {true, false}) {
      const SErgebnis vorlage = sfnVorlage(st, bZeile);
      const SErgebnis grammatik =
          sfnErgebnis(bZeile ? tfnParseZeile(st) : tfnParseListenEintrag(st), st);
      ASSERT_EQ(grammatik, vorlage) << "«" << st << "»" << (bZeile ? " line" : " list entry");
      if (vorlage.bVoll) ++iVoll;
    }
  }
  // The statements must reach deep into the grammar, not only fail early.
  EXPECT_GT(iVoll, 1500);
}

}  // namespace
