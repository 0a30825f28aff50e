// Statement grammar: source text to tree (node ids and texts), or the column
// at which the parse stops; rebuilt subtree texts, keyword search, sharing.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "compiler/grammar/grammar.h"
#include "compiler/grammar/subtree.h"
#include "predefined/predefines.h"

namespace {

using NVelqor::TKnoten;
using NVelqor::TParseInfo;

// Form of the parse: a line of a section (optional end of input, trailing
// blanks allowed) or an entry of an internal list (grammar alone).
enum EForm { eZeile, eListe };

struct SFall {
  const char* kstQuelle;
  EForm eForm;
  // Tree dump (id'text'(children)) for a complete parse, or
  // "rejected at column c" with c the offset where the parse stopped.
  const char* kstErwartet;
};

std::string stfnErgebnis(const std::string& stQuelle, EForm eForm) {
  const TParseInfo info =
      eForm == eZeile ? NVelqor::tfnParseZeile(stQuelle) : NVelqor::tfnParseListenEintrag(stQuelle);
  if (!info.full) return "rejected at column " + std::to_string(info.stop - stQuelle.c_str());
  return NVelqor::stfnBaumDump(info);
}

void vfnPruefeTabelle(const std::vector<SFall>& vc) {
  for (const SFall& f : vc) {
    EXPECT_EQ(stfnErgebnis(f.kstQuelle, f.eForm), f.kstErwartet) << "source: «" << f.kstQuelle << "»";
  }
}

TEST(Grammatik, LiteralKlassen) {
  vfnPruefeTabelle({
      // Integers and reals: ties in a literal group go to the later rule.
      {"x = 5", eZeile, "13'='(3'x' 1'5')"},
      {"x = -5", eZeile, "13'='(3'x' 1'-5')"},
      {"x = +5", eZeile, "13'='(3'x' 2'+5')"},
      {"x = 5.0", eZeile, "13'='(3'x' 2'5.0')"},
      {"x = -3.14", eZeile, "13'='(3'x' 2'-3.14')"},
      {"x = 1e3", eZeile, "13'='(3'x' 2'1e3')"},
      // Typed numbers and percentages.
      {"x = 5u08", eZeile, "13'='(3'x' 18'5u08')"},
      {"x = -3s16", eZeile, "13'='(3'x' 18'-3s16')"},
      {"x = +1b01", eZeile, "13'='(3'x' 18'+1b01')"},
      {"x = 3.5f16", eZeile, "13'='(3'x' 19'3.5f16')"},
      {"x = 50%", eZeile, "13'='(3'x' 20'50%')"},
      {"x = -1.5%", eZeile, "13'='(3'x' 20'-1.5%')"},
      // Hex: two digits without suffix, more need the "u" suffix.
      {"x = 0x1F", eZeile, "13'='(3'x' 31'0x1F')"},
      {"x = 0x7", eZeile, "13'='(3'x' 31'0x7')"},
      {"x = 0x100u16", eZeile, "13'='(3'x' 32'0x100u16')"},
      {"x = 0x100", eZeile, "rejected at column 8"},
      // Addresses.
      {"x = 1.2.3", eZeile, "13'='(3'x' 34'1.2.3')"},
      {"x = 15.15.255", eZeile, "13'='(3'x' 34'15.15.255')"},
      {"x = 1.2.3.4", eZeile, "13'='(3'x' 27'1.2.3.4')"},
      {"x = 192.168.100.200", eZeile, "13'='(3'x' 27'192.168.100.200')"},
      {"x = '1/2/3'b01", eZeile, "13'='(3'x' 21''1/2/3'b01')"},
      {"x = '31/7/255'u08", eZeile, "13'='(3'x' 21''31/7/255'u08')"},
      {"x = '1/2/3'", eZeile, "rejected at column 1"},
      {"x = \"Light\"b01", eZeile, "13'='(3'x' 24'\"Light\"b01')"},
      {"x = \"Licht Flur-1/2/3\"", eZeile, "13'='(3'x' 4'\"Licht Flur-1/2/3\"')"},
      // Strings: the node covers «$...$»; c14 and c1400 build no node.
      {"x = $abc$c14", eZeile, "13'='(3'x' 25'$abc$')"},
      {"x = $a b$", eZeile, "13'='(3'x' 26'$a b$')"},
      {"x = $abc$c1400", eZeile, "13'='(3'x' 37'$abc$c1400')"},
      {"x = $abc$c20", eZeile, "13'='(3'x' 37'$abc$c20')"},
      {"x = $abc$c140", eZeile, "13'='(3'x' 37'$abc$c140')"},
      // Names.
      {"x = __tmp", eZeile, "13'='(3'x' 33'__tmp')"},
      {"__tmp = 1", eZeile, "13'='(33'__tmp' 1'1')"},
      {"$x_4 = 1", eZeile, "13'='(22'$x_4' 1'1')"},
      {"a b = 1", eZeile, "13'='(3'a' 3'b' 1'1')"},
      {"x_1 = y2", eZeile, "13'='(3'x_1' 3'y2')"},
  });
}

TEST(Grammatik, VorzeichenUndPraezedenz) {
  vfnPruefeTabelle({
      // A blank after the minus makes it an operator over a primary, which
      // holds no plain real: the ".14" is left over.
      {"x = - 3.14", eZeile, "rejected at column 7"},
      {"x = !3.14", eZeile, "rejected at column 6"},
      {"x = !(3.14)", eZeile, "13'='(3'x' 7'!'(2'3.14'))"},
      {"x = --5", eZeile, "13'='(3'x' 7'-'(1'-5'))"},
      {"x = - -y", eZeile, "rejected at column 1"},
      {"x = !!y", eZeile, "rejected at column 1"},
      {"x = 5 -5", eZeile, "13'='(3'x' 9'-'(1'5' 1'5'))"},
      // Left associativity, chains of comparisons, the binding order.
      {"a - b - c", eZeile, "9'-'(9'-'(3'a' 3'b') 3'c')"},
      {"x = a / b * c", eZeile, "13'='(3'x' 8'*'(8'/'(3'a' 3'b') 3'c'))"},
      {"x = a < b < c", eZeile, "13'='(3'x' 10'<'(10'<'(3'a' 3'b') 3'c'))"},
      {"x = a + b * c", eZeile, "13'='(3'x' 9'+'(3'a' 8'*'(3'b' 3'c')))"},
      {"x = (a + b) * c", eZeile, "13'='(3'x' 8'*'(9'+'(3'a' 3'b') 3'c'))"},
      {"x = -a * b", eZeile, "13'='(3'x' 8'*'(7'-'(3'a') 3'b'))"},
      {"x = a == b + 1", eZeile, "13'='(3'x' 10'=='(3'a' 9'+'(3'b' 1'1')))"},
      {"x = !a and b", eZeile, "13'='(3'x' 11'and'(7'!'(3'a') 3'b'))"},
      {"a = b or c and d", eZeile, "13'='(3'a' 12'or'(3'b' 11'and'(3'c' 3'd')))"},
      {"x = a && b || c", eZeile, "13'='(3'x' 12'||'(11'&&'(3'a' 3'b') 3'c'))"},
      {"x = a xor b", eZeile, "13'='(3'x' 12'xor'(3'a' 3'b'))"},
      {"x = a =< b", eZeile, "13'='(3'x' 10'=<'(3'a' 3'b'))"},
      {"x = a => b", eZeile, "13'='(3'x' 10'=>'(3'a' 3'b'))"},
      {"x = a != b", eZeile, "13'='(3'x' 10'!='(3'a' 3'b'))"},
      {"x = a <> b", eZeile, "rejected at column 5"},
      {"x = 1 +", eZeile, "rejected at column 5"},
      {"a = = 1", eZeile, "rejected at column 1"},
  });
}

TEST(Grammatik, SchluesselwortGrenzen) {
  vfnPruefeTabelle({
      // Word operators need no blank after an operand; inside a word they
      // are part of the name.
      {"x = a ORb", eZeile, "13'='(3'x' 12'OR'(3'a' 3'b'))"},
      {"x = a ANDb", eZeile, "13'='(3'x' 11'AND'(3'a' 3'b'))"},
      {"x = aORb", eZeile, "13'='(3'x' 3'aORb')"},
      // The exclusions of names are case-sensitive; keywords are not.
      {"iffy = 1", eZeile, "13'='(3'iffy' 1'1')"},
      {"If = 3", eZeile, "13'='(3'If' 1'3')"},
      {"ELSE = 1", eZeile, "13'='(3'ELSE' 1'1')"},
      {"endif = 1", eZeile, "rejected at column 0"},
      {"IF a THEN b ENDIF", eZeile, "14'IF'(3'a' 0'THEN' 3'b' 0'ENDIF')"},
      {"x = If(1)", eZeile, "13'='(3'x' 5'If'(1'1'))"},
      // The keyword "if" needs no boundary after it: «ifa then b endif» is an
      // if over the name a. A call named like that is still a call.
      {"ifa then b endif", eZeile, "14'if'(3'a' 0'then' 3'b' 0'endif')"},
      {"ifx(a)", eZeile, "5'ifx'(3'a')"},
      {"- -x", eZeile, "rejected at column 0"},
      {"!!x", eZeile, "rejected at column 0"},
      {"x = Address(1)", eZeile, "13'='(3'x' 5'Address'(1'1'))"},
      {"x = address(1, b)", eZeile, "13'='(3'x' 36'address'(1'1' 3'b'))"},
      {"address(a,b)", eZeile, "36'address'(3'a' 3'b')"},
      {"x = f()", eZeile, "13'='(3'x' 5'f')"},
      {"x = f(a, g(b))", eZeile, "13'='(3'x' 5'f'(3'a' 5'g'(3'b')))"},
      {"f(1)", eZeile, "5'f'(1'1')"},
  });
}

TEST(Grammatik, IfAnweisungen) {
  vfnPruefeTabelle({
      {"if a then x = 1 else x = 2 endif", eZeile,
       "14'if'(3'a' 0'then' 13'='(3'x' 1'1') 0'else' 13'='(3'x' 1'2') 0'endif')"},
      {"if a then {b = 1; c = 2} endif", eZeile,
       "14'if'(3'a' 0'then' 30''(0'{' 16';'(13'='(3'b' 1'1') 13'='(3'c' 1'2')) 0'}') 0'endif')"},
      // Without endif the statement still parses (rules 28 and 29) and is
      // left to the evaluator to report.
      {"if a then b", eZeile, "29'if'(3'a' 3'b')"},
      {"if a then b = 1 else c = 2", eZeile, "28'if'(3'a' 13'='(3'b' 1'1') 13'='(3'c' 1'2'))"},
      {"x = if a then b", eZeile, "rejected at column 1"},
      // A condition that is not an expression, and a brace left open.
      {"if then b endif", eZeile, "rejected at column 0"},
      {"if a then {b = 1 endif", eZeile, "14'if'(3'a' 0'then' 30''(0'{' 13'='(3'b' 1'1')) 0'endif')"},
  });
}

TEST(Grammatik, KommentareUndStrichpunkte) {
  vfnPruefeTabelle({
      {"a = 1 // note", eZeile, "13'='(3'a' 1'1' 15'// note')"},
      {"// only a comment", eZeile, "15'// only a comment'"},
      {"/* c */", eZeile, "15'/* c */'"},
      // A block comment takes the ";" that follow it, blanks allowed.
      {"/* x */;; a = 1", eZeile, "35''(15'/* x */;;' 13'='(3'a' 1'1'))"},
      {"/* x */ ; ; a = 1", eZeile, "35''(15'/* x */ ; ;' 13'='(3'a' 1'1'))"},
      // Comments beside an operand build no node (see below).
      {"x = /* c */ a", eZeile, "13'='(3'x' 3'a')"},
      {"f(a) // c", eZeile, "5'f'(3'a')"},
      {"a = 1; /* c */ if b then c endif", eZeile,
       "16';'(13'='(3'a' 1'1') 14'if'(15'/* c */' 3'b' 0'then' 3'c' 0'endif'))"},
      {"a = 1; /* c */ b = 2", eZeile, "16';'(13'='(3'a' 1'1') 14''(15'/* c */' 13'='(3'b' 1'2')))"},
      {"/* open", eZeile, "rejected at column 0"},
      {"/* a */ if a then b endif // c", eZeile,
       "35''(15'/* a */' 14'if'(3'a' 0'then' 3'b' 0'endif' 15'// c'))"},
      // Statement lists: the first ";" is the node; a run of ";" nests.
      {"a = 1;", eZeile, "16';'(13'='(3'a' 1'1'))"},
      {"a = 1;;", eZeile, "16';'(16';'(13'='(3'a' 1'1')))"},
      {"a = 1; b = 2", eZeile, "16';'(13'='(3'a' 1'1') 13'='(3'b' 1'2'))"},
      {"a = 1; b = 2;; c = 3", eZeile, "16';'(13'='(3'a' 1'1') 13'='(3'b' 1'2') 13'='(3'c' 1'3'))"},
      {"a = 1;; b = 2", eZeile, "rejected at column 7"},
      // Every ";" of a run is a list node (id 16), so a run evaluates like
      // one ";" and no untagged node reaches the evaluator.
      {"a = 1;;;", eZeile, "16';'(16';'(16';'(13'='(3'a' 1'1'))))"},
      {"a = 1;; // c", eZeile, "16';'(16';'(13'='(3'a' 1'1')) 15'// c')"},
      {"{a = 1;;}", eZeile, "30''(0'{' 16';'(16';'(13'='(3'a' 1'1'))) 0'}')"},
      {"a = 1; b = 2;;", eZeile, "16';'(13'='(3'a' 1'1') 13'='(3'b' 1'2'))"},
      {"{a = 1}", eZeile, "30''(0'{' 13'='(3'a' 1'1') 0'}')"},
      {"{a = 1; b = 2}", eZeile, "30''(0'{' 16';'(13'='(3'a' 1'1') 13'='(3'b' 1'2')) 0'}')"},
  });
}

// Comments beside an operand are passed over: the statement has the tree
// and the rebuilt text that it has without them, wherever the operand
// stands (alone in parentheses, as a call argument, in a condition).
TEST(Grammatik, KommentareNebenOperandenWieOhneSie) {
  const struct {
    const char* kstMit;
    const char* kstOhne;
  } kaFaelle[] = {
      {"x = (y /*c*/) + y", "x = (y) + y"},
      {"z = ((/*c*/y/*c*/) * 1s32)", "z = ((y) * 1s32)"},
      {"x = (/*c*/ y)", "x = (y)"},
      {"x = (/*a*/ (y + z) /*b*/) * 2", "x = ((y + z)) * 2"},
      {"x = y /*a*/ + /*b*/ z /*c*/ * w", "x = y + z * w"},
      {"x = -/*a*/ y /*b*/", "x = -y"},
      {"x = !(/*c*/ y)", "x = !(y)"},
      {"x = f(/*a*/ y /*b*/, (z /*c*/))", "x = f(y, (z))"},
      {"x = address(/*a*/ '1/2/3'b01 /*b*/)", "x = address('1/2/3'b01)"},
      {"if (e /*c*/) then a = 1 endif", "if (e) then a = 1 endif"},
      {"If (e /*c*/) then a = 1", "If (e) then a = 1"},
      {"if /*a*/ e /*b*/ then a = (b /*c*/) else a = (/*d*/ c) endif", "if e then a = (b) else a = (c) endif"},
      {"f(a) /*c*/", "f(a)"},
      {"a = 1; f(/*c*/ a)", "a = 1; f(a)"},
  };
  for (const auto& f : kaFaelle) {
    EXPECT_EQ(stfnErgebnis(f.kstMit, eZeile), stfnErgebnis(f.kstOhne, eZeile)) << "source: «" << f.kstMit << "»";
    const std::string stMit = f.kstMit;
    const std::string stOhne = f.kstOhne;
    const TParseInfo mit = NVelqor::tfnParseZeile(stMit);
    const TParseInfo ohne = NVelqor::tfnParseZeile(stOhne);
    ASSERT_FALSE(mit.trees.empty());
    ASSERT_FALSE(ohne.trees.empty());
    EXPECT_EQ(NVelqor::stfnErmittleZeile(mit.trees[0]), NVelqor::stfnErmittleZeile(ohne.trees[0])) << f.kstMit;
  }
}

TEST(Grammatik, LeereZeilenUndZeilenende) {
  vfnPruefeTabelle({
      // An empty or blank text is the blank rule. In the line form the
      // optional end of input replaces the empty match by an untagged empty
      // node, which the evaluator passes over like a blank.
      {"", eListe, "23''"},
      {"   ", eListe, "23''"},
      {"", eZeile, "0''"},
      {"   ", eZeile, "0''"},
      // Trailing blanks: accepted in a line, not in an internal list.
      {"a = 1   ", eZeile, "13'='(3'a' 1'1')"},
      {"a = 1 ", eListe, "rejected at column 5"},
      {"a = 1", eListe, "13'='(3'a' 1'1')"},
      {"  a = 1", eListe, "13'='(3'a' 1'1')"},
  });
}

// Every predefined statement is parsed by the list form at start-up.
TEST(Grammatik, VordefinierteAnweisungen) {
  ASSERT_EQ(NVordefiniert::vcAusdruecke.size(), 306u);
  for (const std::string& st : NVordefiniert::vcAusdruecke) {
    const TParseInfo info = NVelqor::tfnParseListenEintrag(st);
    EXPECT_TRUE(info.full) << st << " stops at " << (info.stop - st.c_str());
    ASSERT_EQ(info.trees.size(), 1u);
    EXPECT_EQ(NVelqor::ifnKnotenID(info.trees[0]), NVelqor::eZuweisung) << st;
  }
}

// ---------------------------------------------------------------------------
// Subtree text, keyword search, sharing
// ---------------------------------------------------------------------------

// The rebuilt text of the value of «x = <expr>» (or of the whole statement).
std::string stfnWert(const std::string& stAnweisung, bool bGanz = false) {
  const TParseInfo info = NVelqor::tfnParseZeile(stAnweisung);
  EXPECT_TRUE(info.full) << stAnweisung;
  if (!info.full || info.trees.empty()) return "<no tree>";
  const TKnoten& wurzel = info.trees[0];
  if (bGanz) return NVelqor::stfnErmittleZeile(wurzel);
  EXPECT_EQ(wurzel.children.size(), 2u) << stAnweisung;
  return NVelqor::stfnErmittleZeile(wurzel.children[1]);
}

TEST(Teilbaum, ErmittleZeile) {
  const struct {
    const char* kstAusdruck;
    const char* kstText;
  } kaFaelle[] = {
      {"a+b", "(a + b)"},
      {"(a+b)*c", "((a + b) * c)"},
      {"a - b - c", "((a - b) - c)"},
      {"a AND b", "(a AND b)"},
      {"-x", "-( x)"},
      {"!(a < b)", "!( (a < b))"},
      {"f(a, b)", "f( a, b)"},
      {"f()", "f()"},
      {"f(a+b, g(c))", "f( (a + b), g( c))"},
      {"$t$c14", "$t$c14"},
      {"$t$", "$t$"},
      {"$t$c1400", "$t$c1400"},
      {"f(50%)", "f( 50%)"},
      {"f($t$c14)", "f( $t$c14)"},
      {"'1/2/3'b01", "'1/2/3'b01"},
      {"address(a, b)", "address a b"},
      {"5u08", "5u08"},
  };
  for (const auto& f : kaFaelle) {
    EXPECT_EQ(stfnWert(std::string("x = ") + f.kstAusdruck), f.kstText) << f.kstAusdruck;
  }
  EXPECT_EQ(stfnWert("address(a, b)", true), "address a b");
}

TEST(Teilbaum, FindeParserNode) {
  struct SSuche {
    const char* kstAnweisung;
    const char* kstSchluessel;
    unsigned uStart;
    int iErgebnis;
    unsigned uIndex;
    const char* kstText;  // expected text when found
    int iID;              // expected id when found
  };
  const SSuche kaFaelle[] = {
      {"if a then b endif", "then", 0, 1, 0, "a", NVelqor::eVariable},
      {"IF a THEN b ENDIF", "then", 0, 1, 0, "a", NVelqor::eVariable},
      {"if a then b endif", "endif", 0, 1, 2, "b", NVelqor::eVariable},
      {"if a then b endif", "endif", 2, 1, 2, "b", NVelqor::eVariable},
      {"if a then x = 1 else y endif", "else", 2, 1, 2, "=", NVelqor::eZuweisung},
      // Found at the starting index itself.
      {"if a then b endif", "then", 1, 0, 1, "", 0},
      // Not found: the index becomes the number of children.
      {"if a then b endif", "else", 0, 0, 4, "", 0},
      // A leading comment is passed over.
      {"x = 1; /* c */ if a then b endif", "then", 0, 1, 1, "a", NVelqor::eVariable},
  };
  for (const SSuche& f : kaFaelle) {
    const std::string stAnweisung = f.kstAnweisung;
    const TParseInfo info = NVelqor::tfnParseZeile(stAnweisung);
    ASSERT_TRUE(info.full) << f.kstAnweisung;
    const TKnoten* pIf = &info.trees[0];
    if (NVelqor::ifnKnotenID(*pIf) == NVelqor::eAnweisungsListe) pIf = &pIf->children[1];
    ASSERT_EQ(NVelqor::ifnKnotenID(*pIf), NVelqor::eAnweisung) << f.kstAnweisung;
    unsigned uIndex = f.uStart;
    std::string stText;
    int iID = -1;
    EXPECT_EQ(NVelqor::ifnFindeParserNode(*pIf, f.kstSchluessel, uIndex, stText, iID), f.iErgebnis)
        << f.kstAnweisung << " / " << f.kstSchluessel;
    EXPECT_EQ(uIndex, f.uIndex) << f.kstAnweisung << " / " << f.kstSchluessel;
    if (f.iErgebnis == 1) {
      EXPECT_EQ(stText, f.kstText) << f.kstAnweisung;
      EXPECT_EQ(iID, f.iID) << f.kstAnweisung;
    }
  }
}

// A stand-in with the members the sharing step uses.
struct STestObjekt {
  int eTyp = 0xffff;
  std::string stFunktional;
  std::vector<STestObjekt*> vcParameter;
  std::vector<STestObjekt*> vcAbhaengigkeiten;
  std::vector<STestObjekt*> vcLeerObjekte;
  void vmfNeuerParameter(STestObjekt* p) { vcParameter.push_back(p); }
  void vmfNeueAbhaengigkeit(STestObjekt* p) { vcAbhaengigkeiten.push_back(p); }
  void vmfNeuesLeerObjekt(STestObjekt* p) { vcLeerObjekte.push_back(p); }
};

struct SGeteilt {
  std::string stAnweisung = "y = (a+b)*d";  // the tree's texts point into it
  TParseInfo info;
  std::vector<STestObjekt*> objekte;
  std::map<std::string, STestObjekt*> mp;
  STestObjekt parent;
  STestObjekt geteilt;
  SGeteilt() : info(NVelqor::tfnParseZeile(stAnweisung)) {
    parent.eTyp = 24;
    geteilt.stFunktional = "a+b";
    objekte.push_back(&parent);
    mp["(a + b)"] = &geteilt;
  }
  const TKnoten& summe() const { return info.trees[0].children[1].children[0]; }
};

TEST(Teilbaum, TeilenAbgeschaltet) {
  SGeteilt s;
  unsigned uStatus = 0;
  // Switched off: nothing is looked up, the status is n + 1.
  EXPECT_EQ(NVelqor::stfnVermeideDoppeltesT(s.summe(), s.objekte, s.mp, false, 23, 0, true, true, false, uStatus),
            "");
  EXPECT_EQ(uStatus, 2u);
  EXPECT_EQ(s.objekte.size(), 1u);
  // Kinds that are never shared.
  for (int eTyp : {25, 45, 46, 47, 77}) {
    EXPECT_EQ(NVelqor::stfnVermeideDoppeltesT(s.summe(), s.objekte, s.mp, true, eTyp, 0, true, true, false, uStatus),
              "");
    EXPECT_EQ(uStatus, 2u) << eTyp;
  }
  EXPECT_TRUE(s.geteilt.vcLeerObjekte.empty());
}

TEST(Teilbaum, TeilenNichtGefundenUndGeteilt) {
  SGeteilt s;
  unsigned uStatus = 0;
  // The product's text is no key: looked up, not found, status n + 2.
  const TKnoten& produkt = s.info.trees[0].children[1];
  EXPECT_EQ(NVelqor::stfnVermeideDoppeltesT(produkt, s.objekte, s.mp, true, 24, 0, true, true, false, uStatus),
            "((a + b) * d)");
  EXPECT_EQ(uStatus, 3u);
  // The sum is shared: an empty object is appended, the status is the new
  // count + 3 and the text is the shared object's functional text.
  EXPECT_EQ(NVelqor::stfnVermeideDoppeltesT(s.summe(), s.objekte, s.mp, true, 23, 0, true, true, true, uStatus),
            "a+b");
  ASSERT_EQ(s.objekte.size(), 2u);
  EXPECT_EQ(uStatus, 5u);
  STestObjekt* pLeer = s.objekte[1];
  EXPECT_EQ(pLeer->eTyp, NEibHelfer::eObjLeer);
  EXPECT_EQ(s.geteilt.vcLeerObjekte, std::vector<STestObjekt*>{pLeer});
  EXPECT_EQ(s.parent.vcParameter, std::vector<STestObjekt*>{&s.geteilt});
  EXPECT_EQ(s.geteilt.vcAbhaengigkeiten, std::vector<STestObjekt*>{&s.parent});
  EXPECT_EQ(s.parent.vcAbhaengigkeiten, std::vector<STestObjekt*>{&s.geteilt});
  delete pLeer;
}

TEST(TeilbaumDeathTest, GeteiltesObjektFehlt) {
  EXPECT_EXIT(
      {
        SGeteilt s;
        s.mp["(a + b)"] = nullptr;
        unsigned uStatus = 0;
        NVelqor::stfnVermeideDoppeltesT(s.summe(), s.objekte, s.mp, true, 23, 0, true, false, false, uStatus);
      },
      ::testing::ExitedWithCode(135), "");
}

// ---------------------------------------------------------------------------
// Long operator chains
// ---------------------------------------------------------------------------

// Levels of the chain below a node: first children that are operator roots.
std::size_t ufnKettenEbenen(const TKnoten& knoten) {
  std::size_t u = 0;
  for (const TKnoten* p = &knoten; !p->children.empty() && p->children.front().value.is_root();
       p = &p->children.front()) {
    ++u;
  }
  return u;
}

// Nodes that stand in for the bottom of a chain, anywhere in the tree.
std::size_t ufnStuempfe(const TKnoten& wurzel) {
  std::size_t u = 0;
  std::vector<const TKnoten*> vcOffen{&wurzel};
  while (!vcOffen.empty()) {
    const TKnoten* p = vcOffen.back();
    vcOffen.pop_back();
    if (p->value.bmfStumpf()) ++u;
    for (const TKnoten& kind : p->children) vcOffen.push_back(&kind);
  }
  return u;
}

// A sum of 300,000 terms keeps fewer levels than it has terms; its text
// reads as that of the whole chain, written from the text of the cut levels
// a part at a time (the tree stays cut), and its tree, read, is whole.
TEST(Ketten, LangeKetteBehaeltNurIhreOberenEbenen) {
  const std::size_t kuTerme = 300000;
  std::string st = "x = a";
  for (std::size_t u = 1; u < kuTerme; ++u) st += "+a";
  const TParseInfo info = NVelqor::tfnParseZeile(st);
  ASSERT_TRUE(info.full);
  const TKnoten& summe = info.trees[0].children[1];
  const std::size_t uEbenen = ufnKettenEbenen(summe);
  EXPECT_LT(uEbenen, kuTerme - 1);
  std::string stText(kuTerme - 1, '(');
  stText += "a";
  for (std::size_t u = 1; u < kuTerme; ++u) stText += " + a)";
  EXPECT_EQ(NVelqor::stfnErmittleZeile(summe), stText);
  EXPECT_EQ(ufnKettenEbenen(summe), uEbenen);
  const TKnoten* pStumpf = &summe;
  while (!pStumpf->value.bmfStumpf()) pStumpf = &pStumpf->children.front();
  NVelqor::vfnAufklappen(*pStumpf);
  EXPECT_EQ(ufnKettenEbenen(summe), kuTerme - 2);
}

// A run of 300,000 ";" nests as many lists; the parse keeps fewer, and the
// tree, read, is the whole one.
TEST(Ketten, LangerStrichpunktLaufBehaeltNurSeineOberenEbenen) {
  const std::size_t kuLauf = 300000;
  const std::string st = "a = 1" + std::string(kuLauf, ';');
  const TParseInfo info = NVelqor::tfnParseZeile(st);
  ASSERT_TRUE(info.full);
  EXPECT_LT(ufnKettenEbenen(info.trees[0]), kuLauf - 1);
  std::string stDump;
  for (std::size_t u = 0; u < kuLauf; ++u) stDump += "16';'(";
  stDump += "13'='(3'a' 1'1')" + std::string(kuLauf, ')');
  EXPECT_EQ(NVelqor::stfnBaumDump(info), stDump);
  EXPECT_EQ(ufnKettenEbenen(info.trees[0]), kuLauf - 1);
}

// A list of 100,000 statements and a call of 100,000 arguments keep the
// trees of their first ones; read, they are whole again.
TEST(Ketten, LangeListenBehaltenNurIhreErstenKinder) {
  const std::size_t kuAnzahl = 100000;
  std::string stListe = "a = 1";
  std::string stAufruf = "x = f(a";
  std::string stListenDump = "16';'(13'='(3'a' 1'1')";
  std::string stAufrufDump = "13'='(3'x' 5'f'(3'a'";
  for (std::size_t u = 1; u < kuAnzahl; ++u) {
    stListe += "; b";
    stAufruf += ", b";
    stListenDump += " 3'b'";
    stAufrufDump += " 3'b'";
  }
  stAufruf += ")";
  stListenDump += ")";
  stAufrufDump += "))";
  const TParseInfo infoListe = NVelqor::tfnParseZeile(stListe);
  const TParseInfo infoAufruf = NVelqor::tfnParseZeile(stAufruf);
  ASSERT_TRUE(infoListe.full && infoAufruf.full);
  const TKnoten& liste = infoListe.trees[0];
  const TKnoten& aufruf = infoAufruf.trees[0].children[1];
  EXPECT_LT(liste.children.size(), kuAnzahl);
  EXPECT_LT(aufruf.children.size(), kuAnzahl);
  // The call's text takes the arguments behind the kept ones from their
  // text a part at a time; the tree keeps its first ones only.
  std::string stAufrufText = "f( a";
  for (std::size_t u = 1; u < kuAnzahl; ++u) stAufrufText += ", b";
  EXPECT_EQ(NVelqor::stfnErmittleZeile(aufruf), stAufrufText + ")");
  EXPECT_LT(aufruf.children.size(), kuAnzahl);
  EXPECT_EQ(NVelqor::stfnBaumDump(infoListe), stListenDump);
  EXPECT_EQ(NVelqor::stfnBaumDump(infoAufruf), stAufrufDump);
  EXPECT_EQ(liste.children.size(), kuAnzahl);
  EXPECT_EQ(aufruf.children.size(), kuAnzahl);
}

// The kept depth of a chain, for one test.
struct SKettenTiefe {
  explicit SKettenTiefe(std::size_t u) { NVelqor::vfnKettenTiefeSetzen(u); }
  ~SKettenTiefe() { NVelqor::vfnKettenTiefeSetzen(0); }
};

// Every chain kind, nested in each other, with comments, calls, strings,
// ifs and lists around and inside the chains; and lines that the parse
// refuses somewhere in a chain. With chains cut after a few levels the
// parse stops where it stopped, and the tree, read, is the same.
TEST(Ketten, GekappteKettenLesenSichWieGanze) {
  auto stfnMal = [](const std::string& st, int n) {
    std::string stAus;
    for (int i = 0; i < n; ++i) stAus += st;
    return stAus;
  };
  const std::vector<std::string> vcZeilen = {
      "x = a" + stfnMal(" + b - 1", 40),
      "x = a" + stfnMal("*b/2", 30) + stfnMal(" + c*d*e", 20),
      "x = a" + stfnMal(" < b", 25) + " == c" + stfnMal(" != d + e + f", 10),
      "x = a" + stfnMal(" and b", 30) + stfnMal(" && c + d", 10) + stfnMal(" or e", 30) + stfnMal(" xor f || g", 10),
      "x = (a" + stfnMal("+b", 50) + ")" + stfnMal("*(c" + stfnMal("-d", 12) + ")", 9),
      "x = f(a" + stfnMal("+b", 20) + ", g(" + stfnMal("c*", 20) + "d))" + stfnMal(" + h(e)", 15),
      "x = a /* eins */" + stfnMal(" + /* zwei */ b", 20) + " // end",
      "x = a" + stfnMal(" + b /* c */", 20),
      "x = $t$" + stfnMal(" + $u$c14", 20) + stfnMal(" + 1e3 + 2.5f32 + 50% + 0x1F + '1/2/3'u08", 6),
      "x = -a" + stfnMal(" + !b", 20) + stfnMal(" - -3", 10),
      "if a" + stfnMal(" + b", 30) + " > 3 then y = c" + stfnMal(" * d", 30) + " else y = 0 endif",
      "x = 1" + stfnMal(" + 1", 40) + "; y = 2" + stfnMal(" * 2", 40) + ";;",
      "{ x = a" + stfnMal(" + a", 40) + " }",
      "x = a" + stfnMal(" + a", 40) + " +",
      "x = a" + stfnMal(" + a", 40) + " + * b",
      "x = a" + stfnMal(" + a", 20) + " + (b" + stfnMal(" * c", 20) + " + ) + d",
      "x = a" + stfnMal(" + a", 20) + " > " + stfnMal("b + ", 20) + "$open",
      "x = " + stfnMal("(", 150) + "a" + stfnMal(" + a", 30) + stfnMal(")", 150),
      "x = " + stfnMal("(", 199) + "a" + stfnMal(" + (a)", 30) + stfnMal(")", 199),
      "x = " + stfnMal("f(", 100) + "a" + stfnMal(" + a", 30) + stfnMal(")", 101),
      "a = 1" + stfnMal(";", 30),
      "a = 1" + stfnMal(";", 30) + " // c",
      "a = 1" + stfnMal(" ; ", 30) + "/* c */",
      "{a = 1" + stfnMal(";", 30) + "}",
      "if c then a = 1" + stfnMal(";", 30) + " else b = 2" + stfnMal(";", 30) + " endif",
      "a = 1; b = 2" + stfnMal(" + 2", 30) + stfnMal(";", 30),
      "a = 1" + stfnMal(";", 30) + " b = 2",
      "a = 1" + stfnMal("; b = 2", 30),
      "a = 1" + stfnMal("; b = 2;", 30) + " // c",
      "a = 1" + stfnMal("; /* x */ b = 2 ;;", 30) + "; c = 3 /* y */ ; d = 4",
      "if c then a = 1" + stfnMal("; b = 2", 20) + " else a = 2" + stfnMal("; b = 3", 20) + " endif",
      "x = f(a" + stfnMal(", b", 30) + ")",
      "x = f(a" + stfnMal(", g(c" + stfnMal(", d", 12) + ")", 12) + ") + address(e" + stfnMal(", e", 12) + ")",
      "f(a" + stfnMal(", b + c", 20) + ")",
      "x = f(a" + stfnMal(", b", 30) + ",)",
      "a = 1" + stfnMal("; b = 2", 30) + "; c = = 3",
  };
  for (const std::string& stZeile : vcZeilen) {
    for (EForm eForm : {eZeile, eListe}) {
      auto info = [&] {
        return eForm == eZeile ? NVelqor::tfnParseZeile(stZeile) : NVelqor::tfnParseListenEintrag(stZeile);
      };
      const std::string stGanz = stfnErgebnis(stZeile, eForm);
      const TParseInfo infoGanz = info();
      const std::string stGanzText = infoGanz.full ? NVelqor::stfnErmittleZeile(infoGanz.trees[0]) : "";
      for (std::size_t uTiefe : {1u, 2u, 3u, 7u}) {
        SCOPED_TRACE("depth " + std::to_string(uTiefe) + ": " + stZeile);
        const SKettenTiefe tiefe(uTiefe);
        const TParseInfo infoGekappt = info();
        EXPECT_EQ(infoGekappt.full, infoGanz.full);
        if (infoGekappt.full) {
          EXPECT_GT(ufnStuempfe(infoGekappt.trees[0]), 0u);
          EXPECT_EQ(NVelqor::stfnErmittleZeile(infoGekappt.trees[0]), stGanzText);
        }
        EXPECT_EQ(stfnErgebnis(stZeile, eForm), stGanz);
      }
    }
  }
}

}  // namespace
