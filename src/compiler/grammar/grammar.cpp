// The statement grammar. Every rule carries the tag of its rule number; the
// tree builder gives a node the tag of the innermost rule that built it.
// Notation used in the comments: leaf = one node for the whole match,
// root = operator node over its operands, none = matched, builds no node.
#include "compiler/grammar/grammar.h"

#include <boost/spirit/include/classic_confix.hpp>
#include <boost/spirit/include/classic_core.hpp>

namespace NVelqor {

namespace {

using namespace boost::spirit::classic;

}  // namespace

struct SGrammatik : public grammar<SGrammatik> {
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

    explicit definition(SGrammatik const&) {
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
      rKommentar = lexeme_d[token_node_d[comment_p("//") | (comment_p("/*", "*/") >> *(*space_p >> ';'))]];
      rLeer = *ch_p(' ');

      // Calls: the name becomes the root, the arguments its children.
      rAufruf = root_node_d[lexeme_d[token_node_d[(+alpha_p >> *(alnum_p | '_')) -
                                                  (str_p("else") | "endif" | "if" | "address")]]] >>
                no_node_d[ch_p('(')] >> !rAusdruck >> *(no_node_d[ch_p(',')] >> rAusdruck) >> no_node_d[ch_p(')')];
      rAddressAufruf = root_node_d[lexeme_d[token_node_d[str_p("address")]]] >> no_node_d[ch_p('(')] >>
                       !rAusdruck >> *(no_node_d[ch_p(',')] >> rAusdruck) >> no_node_d[ch_p(')')];

      // Expressions, from the strongest binding to the weakest. Literal
      // groups take the longest match; ties go to the later alternative.
      rPrimaer = *rKommentar >>
                 (longest_d[rIPAdresse | rPhysAdresse | rGanzzahl | rGanzzahlTyp | rRealTyp | rProzent | rHexByte |
                            rHexTyp] |
                  longest_d[rString | rStringKurz | rStringLaenge] | rAufruf | rAddressAufruf | rName |
                  rUnterstrichName | longest_d[rGAName | rGANameTyp] | rGALiteral |
                  inner_node_d[ch_p('(') >> rAusdruck >> ch_p(')')]) >>
                 *rKommentar;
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

namespace {

// The rules are built once per grammar object; one object serves every parse.
const SGrammatik& krfnGrammatik() {
  static const SGrammatik kGrammatik;
  return kGrammatik;
}

void vfnDump(const TKnoten& knoten, std::string& stAus) {
  stAus += std::to_string(ifnKnotenID(knoten));
  stAus += '\'';
  stAus += stfnKnotenText(knoten);
  stAus += '\'';
  if (knoten.children.empty()) return;
  stAus += '(';
  for (auto it = knoten.children.begin(); it != knoten.children.end(); ++it) {
    if (it != knoten.children.begin()) stAus += ' ';
    vfnDump(*it, stAus);
  }
  stAus += ')';
}

}  // namespace

TParseInfo tfnParseZeile(const std::string& stText) {
  const char* pAnfang = stText.c_str();
  return ast_parse<TKnotenFabrik>(pAnfang, pAnfang + stText.size(), krfnGrammatik() >> !end_p, space_p);
}

TParseInfo tfnParseListenEintrag(const std::string& stText) {
  const char* pAnfang = stText.c_str();
  return ast_parse<TKnotenFabrik>(pAnfang, pAnfang + stText.size(), krfnGrammatik(), space_p);
}

int ifnKnotenID(const TKnoten& knoten) { return static_cast<int>(knoten.value.id().to_long()); }

std::string stfnKnotenText(const TKnoten& knoten) { return std::string(knoten.value.begin(), knoten.value.end()); }

std::string stfnKnotenDump(const TKnoten& knoten) {
  std::string stAus;
  vfnDump(knoten, stAus);
  return stAus;
}

std::string stfnBaumDump(const TParseInfo& info) {
  std::string stAus;
  for (auto it = info.trees.begin(); it != info.trees.end(); ++it) {
    if (it != info.trees.begin()) stAus += " | ";
    vfnDump(*it, stAus);
  }
  return stAus;
}

}  // namespace NVelqor
