// One call of one macro: the split into arguments and the expansion of the
// body with arguments and generated local names.
#include <boost/tokenizer.hpp>

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "makro_test_helfer.h"
#include "source/source.h"

namespace {

using NMakroTest::MakroTest;
using Zeilen = std::vector<std::string>;

class MakroAufruf : public MakroTest {
 protected:
  // A record named dimm, as the loader would build it.
  static NMakroIntern::CMakro cfnMakro(const Zeilen& vcRumpf, const std::string& stKopf = " dimm(x, y)",
                                       const Zeilen& vcLokal = {}) {
    NMakroIntern::CMakro m;
    m.stmfErzeugeMakro(vcRumpf, stKopf, static_cast<int>(vcRumpf.size()) - 1, vcLokal);
    return m;
  }
};

struct SSplitfall {
  const char* kstAufruf;
  bool bName;
  Zeilen vcArgumente;
};

TEST_F(MakroAufruf, CallsSplitIntoArguments) {
  const std::vector<SSplitfall> faelle = {
      {"dimm(a, b)", true, {"a", "b"}},
      {"  dimm(a, b)", true, {"a", "b"}},
      {"dimm (a, b)", false, {"a", "b"}},
      {"dimm", true, {}},
      {"dimm x(1)", false, {"1"}},
      {"dimm(a, b) // note", true, {"a", "b"}},
      {"dimm(a, b);", true, {"a", "b"}},
      {"dimm(a, b) /* x */", true, {"a", "b"}},
      {"dimm(a, b) /* x */// y ;", true, {"a", "b"}},
      {"dimm(a, b); // note", true, {"a", "b", "; // note"}},
      {"dimm(a /* c */, b)", true, {"a /* c */", "b"}},
      {"dimm(f(1, 2), $x, y$)", true, {"f(1, 2)", "$x, y$"}},
      {"dimm(\"a, b\", c)", true, {"\"a, b\"", "c"}},
      {"dimm(  a  b  ,c)", true, {"a  b", "c"}},
      {"dimm(a,,b)", true, {"a", "b"}},
      {"dimm(a) b", true, {"a", "b"}},
      {"dimm()", true, {}},
      // Parentheses inside "..." and $...$ do not count, blanks inside
      // quotes stay, and neither kind of text opens inside the other.
      {"dimm($($, b)", true, {"$($", "b"}},
      {"dimm(\"(\", b)", true, {"\"(\"", "b"}},
      {"dimm(\" \", b)", true, {"\" \"", "b"}},
      {"dimm(\" a ( b\", c)", true, {"\" a ( b\"", "c"}},
      {"dimm(\"5 $\", b)", true, {"\"5 $\"", "b"}},
      {"dimm($say \"hi, ($, b)", true, {"$say \"hi, ($", "b"}},
      {"dimm($ a , b $, c)", true, {"$ a , b $", "c"}},
  };
  const NMakroIntern::CMakro m = cfnMakro({"x = y"});
  for (const SSplitfall& fall : faelle) {
    SCOPED_TRACE(fall.kstAufruf);
    bool bName = !fall.bName;
    EXPECT_EQ(m.vcmfSplitKopf(fall.kstAufruf, bName), fall.vcArgumente);
    EXPECT_EQ(bName, fall.bName);
  }
}

TEST_F(MakroAufruf, SomethingOtherThanParenthesisAfterTheNameIsError42) {
  const NMakroIntern::CMakro m = cfnMakro({"x = y"});
  for (const char* kstAufruf : {"dimm, x", "dimm)", "other, x"}) {
    SCOPED_TRACE(kstAufruf);
    try {
      m(kstAufruf);
      ADD_FAILURE() << "no error";
    } catch (const NMeldungen::CMakroError& e) {
      EXPECT_EQ(e.eID, 42);
      EXPECT_EQ(e.iZeile, 0);
      EXPECT_EQ(e.stMeldung, std::string("Makroname oder \"(\" fehlt. Makro: \"dimm\" ==> ") + kstAufruf);
    }
  }
}

TEST_F(MakroAufruf, WrongArgumentCountIsError43) {
  const NMakroIntern::CMakro m = cfnMakro({"x = y"});
  for (const char* kstAufruf : {"dimm(a)", "dimm", "dimm(a, b); // note", "dimm(a, b, c)"}) {
    SCOPED_TRACE(kstAufruf);
    try {
      m(kstAufruf);
      ADD_FAILURE() << "no error";
    } catch (const NMeldungen::CMakroError& e) {
      EXPECT_EQ(e.eID, 43);
      EXPECT_EQ(e.stMeldung,
                std::string("Falsche Anzahl von Makroargumenten bei der Expansion Makro: \"dimm\" ==> ") + kstAufruf);
    }
  }
}

// A call of thousands of arguments keeps only its last few while it is
// split; the errors are those of the whole call: the count (43, also with
// a trailing comment), or an open $ text, which wins over the count.
TEST_F(MakroAufruf, CallsOfThousandsOfArgumentsKeepTheirErrors) {
  const NMakroIntern::CMakro m = cfnMakro({"x = y"});
  std::string stViele = "dimm(a0";
  for (int i = 1; i < 5000; ++i) stViele += ", a" + std::to_string(i);
  struct SFall {
    std::string stAufruf;
    int iID;
    std::string stText;
  };
  const std::vector<SFall> faelle = {
      {stViele + ")", 43, "Falsche Anzahl von Makroargumenten bei der Expansion"},
      {stViele + ") // note", 43, "Falsche Anzahl von Makroargumenten bei der Expansion"},
      {stViele + "); // note", 43, "Falsche Anzahl von Makroargumenten bei der Expansion"},
      {stViele + ", $open)", NMeldungen::eExitSyntax, "Text ohne schließendes $-Zeichen."},
  };
  for (const SFall& fall : faelle) {
    SCOPED_TRACE(fall.stAufruf.substr(fall.stAufruf.size() - 20));
    bool bName = false;
    const Zeilen vcTeile = m.vcmfSplitKopf(fall.stAufruf, bName);
    EXPECT_TRUE(bName);
    EXPECT_GT(vcTeile.size(), 2u);
    try {
      m(fall.stAufruf);
      ADD_FAILURE() << "no error";
    } catch (const NMeldungen::CMakroError& e) {
      EXPECT_EQ(e.eID, fall.iID);
      EXPECT_EQ(e.stMeldung, fall.stText + " Makro: \"dimm\" ==> " + fall.stAufruf);
    }
  }
  bool bName = false;
  EXPECT_EQ(m.vcmfSplitKopf(stViele + ")", bName).back(), "a4999");
}

struct SExpansionsfall {
  const char* kstWas;
  Zeilen vcRumpf;
  const char* kstKopf;
  Zeilen vcLokal;
  const char* kstAufruf;
  Zeilen vcErwartet;
};

TEST_F(MakroAufruf, BodyLinesTakeArgumentsAndLocalNames) {
  const std::vector<SExpansionsfall> faelle = {
      {"parameters replaced", {"x = y"}, " dimm(x, y)", {}, "dimm(a, b)", {"a = b"}},
      {"^ joins a parameter to its neighbours", {"x^1 = y^_z"}, " dimm(x, y)", {}, "dimm(a, b)", {"a1 = b_z"}},
      {"^ goes everywhere", {"q^^r = 1^"}, " dimm(x, y)", {}, "dimm(a, b)", {"qr = 1"}},
      {"a parameter touching letters stays", {"xy = x1 + x"}, " dimm(x, y)", {}, "dimm(a, b)", {"xy = x1 + a"}},
      {"inside literals only when set off", {"$x$ + $^x^$ + \"y\""}, " dimm(x, y)", {}, "dimm(a, b)",
       {"$x$ + $a$ + \"y\""}},
      {"an argument equal to another parameter is not replaced again", {"x + y"}, " dimm(x, y)", {}, "dimm(y, x)",
       {"y + x"}},
      {"of two parameters with one name the later wins", {"x"}, " dimm(x, x)", {}, "dimm(a, b)", {"b"}},
      {"every body line gives one line", {"x = 1", "", "y = 2"}, " dimm(x, y)", {}, "dimm(a, b)",
       {"a = 1", "", "b = 2"}},
      {"locals get numbered names", {"t@ = x", "u@ = t@ + y"}, " dimm(x, y)", {"t@", "u@"}, "dimm(a, b)",
       {"__dimm_0__t = a", "__dimm_1__u = __dimm_0__t + b"}},
      {"a local inside a word and with an underscore", {"xt@ = my_v@"}, " dimm(x, y)", {"t@", "my_v@"}, "dimm(a, b)",
       {"x__dimm_0__t = __dimm_1__my_v"}},
      // Locals are renamed before the arguments go in.
      {"an argument holding a local's text arrives unchanged", {"t@ = x"}, " dimm(x, y)", {"t@"},
       "dimm($cat@home$, b)", {"__dimm_0__t = $cat@home$"}},
      {"a parameter named like a local's name leaves the generated name alone", {"t@ = t"}, " dimm(t, y)", {"t@"},
       "dimm(a, b)", {"__dimm_0__t = a"}},
      {"a parameter named like the macro", {"dimm@ = dimm"}, " dimm(dimm, y)", {"dimm@"}, "dimm(a, b)",
       {"__dimm_0__dimm = a"}},
  };
  for (const SExpansionsfall& fall : faelle) {
    SCOPED_TRACE(fall.kstWas);
    NMakroIntern::uDummyCount = 0;
    const NMakroIntern::CMakro m = cfnMakro(fall.vcRumpf, fall.kstKopf, fall.vcLokal);
    EXPECT_EQ(m(fall.kstAufruf), fall.vcErwartet);
  }
}

// The plain form of a call's expansion, as every call once did it: the
// locals of each body line are marked, the marked line is cut into pieces
// anew, every piece that names a parameter becomes its argument and every
// mark the local's generated name.
Zeilen vcfnSchlichteExpansion(const NMakroIntern::CMakro& m, const Zeilen& vcArgumente, std::uint64_t uZaehler) {
  Zeilen vcNamen;
  for (const std::string& stLokal : m.vcLokal)
    vcNamen.push_back("__" + m.stName + "_" + std::to_string(uZaehler++) + "__" +
                      stLokal.substr(0, stLokal.size() - 1));
  std::map<std::string, std::size_t> mpParameter;
  for (std::size_t k = 0; k < m.vcParameter.size(); ++k) mpParameter[m.vcParameter[k]] = k;
  static const std::string kstMarke(1, '\x01');
  const boost::char_separator<char> trenner("^", " +-*/(){}!<>=_,;\t\r", boost::keep_empty_tokens);
  Zeilen vcAus;
  for (const std::string& stZeile : m.vcZeilen) {
    std::vector<const std::string*> vcMarken;
    std::string stMarkiert;
    for (std::size_t p = 0; p < stZeile.size();) {
      std::size_t k = 0;
      while (k < m.vcLokal.size() && stZeile.compare(p, m.vcLokal[k].size(), m.vcLokal[k]) != 0) ++k;
      if (k < m.vcLokal.size()) {
        stMarkiert += '\x01';
        vcMarken.push_back(&vcNamen[k]);
        p += m.vcLokal[k].size();
        continue;
      }
      if (stZeile[p] == '\x01') vcMarken.push_back(&kstMarke);
      stMarkiert += stZeile[p++];
    }
    std::size_t uMarke = 0;
    std::string stAus;
    for (const std::string& stStueck : boost::tokenizer<boost::char_separator<char>>(stMarkiert, trenner)) {
      const auto it = mpParameter.find(stStueck);
      if (it != mpParameter.end()) {
        stAus += vcArgumente[it->second];
        uMarke += static_cast<std::size_t>(std::count(stStueck.begin(), stStueck.end(), '\x01'));
        continue;
      }
      for (const char c : stStueck) {
        if (c == '\x01' && uMarke < vcMarken.size())
          stAus += *vcMarken[uMarke++];
        else
          stAus += c;
      }
    }
    vcAus.push_back(stAus);
  }
  return vcAus;
}

// Generated macros: parameter names that are words, separators or doubled,
// locals with underscores and digits, body lines of words, separators, "^",
// literals, "@", stray marks and the names of parameters and locals
// touching each other; calls whose arguments hold locals' texts and
// parameter names.
TEST_F(MakroAufruf, TheSplitTemplateExpandsLikeThePlainForm) {
  std::mt19937 zufall(20240611u);
  const auto ufnBis = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(zufall); };
  const Zeilen vcParameterVorrat = {"x", "y", "ga", "wert", "t", "+", "=", "{", "dimm", "x1", "q.r", "a@b"};
  const Zeilen vcLokalVorrat = {"t@", "zaehler@", "my_v@", "a1@", "dimm@", "q@", "ga@"};
  const Zeilen vcStuecke = {" ",   "+",  "-",          "*", "/", "(",  ")",     "{",  "}",    "!",
                            "<",   ">",  "=",          "_", ",", ";",  "\t",    "\r", "^",    "^^",
                            "$",   "\"", "@",          "\x01", "1", "u08", "if", "then", "endif", "'1/2/3'b01",
                            ".",   ":",  "[",          "]", "write", "xy", "__EMPTY()"};
  const Zeilen vcArgVorrat = {"a", "T1", "'2/0/1'u08", "f(1, 2)", "$x, y$", "\"a, b\"", "t@",
                              "x", "zaehler@home", "1", "a_b", "\x01", "y^z", "  b  c "};
  for (int iMakro = 0; iMakro < 3000; ++iMakro) {
    Zeilen vcParameter;
    for (std::size_t n = ufnBis(4); n > 0; --n)
      vcParameter.push_back(vcParameterVorrat[ufnBis(vcParameterVorrat.size())]);
    // Locals may not hold one another: never two of which one contains the
    // other (the loader refuses them).
    Zeilen vcLokal;
    for (std::size_t n = ufnBis(3); n > 0; --n) {
      const std::string& st = vcLokalVorrat[ufnBis(vcLokalVorrat.size())];
      const bool bEnthalten = std::any_of(vcLokal.begin(), vcLokal.end(), [&](const std::string& a) {
        return a.find(st) != std::string::npos || st.find(a) != std::string::npos;
      });
      if (!bEnthalten) vcLokal.push_back(st);
    }
    Zeilen vcRumpf;
    for (std::size_t z = ufnBis(4); z > 0; --z) {
      std::string stZeile;
      for (std::size_t n = ufnBis(14); n > 0; --n) {
        const std::size_t uWahl = ufnBis(10);
        if (uWahl < 3 && !vcParameter.empty())
          stZeile += vcParameter[ufnBis(vcParameter.size())];
        else if (uWahl < 5 && !vcLokal.empty())
          stZeile += vcLokal[ufnBis(vcLokal.size())];
        else
          stZeile += vcStuecke[ufnBis(vcStuecke.size())];
      }
      vcRumpf.push_back(stZeile);
    }
    std::string stKopf = " dimm(";
    for (std::size_t k = 0; k < vcParameter.size(); ++k) stKopf += (k ? "," : "") + vcParameter[k];
    stKopf += ")";
    NMakroIntern::CMakro m;
    m.stmfErzeugeMakro(vcRumpf, stKopf, static_cast<int>(vcRumpf.size()) - 1, vcLokal);
    std::string stAufruf = "dimm(";
    for (std::size_t k = 0; k < m.vcParameter.size(); ++k)
      stAufruf += (k ? ", " : "") + vcArgVorrat[ufnBis(vcArgVorrat.size())];
    stAufruf += ")";
    bool bName = false;
    const Zeilen vcArgumente = m.vcmfSplitKopf(stAufruf, bName);
    SCOPED_TRACE(stKopf + " " + stAufruf);
    ASSERT_EQ(vcArgumente.size(), m.vcParameter.size());
    // Every other macro is numbered around the largest 32-bit number.
    const std::uint64_t uZaehler = ufnBis(1000) + (iMakro % 2 == 0 ? 0 : 4294966800u);
    NMakroIntern::uDummyCount = uZaehler;
    EXPECT_EQ(m(stAufruf), vcfnSchlichteExpansion(m, vcArgumente, uZaehler));
    EXPECT_EQ(NMakroIntern::uDummyCount, uZaehler + m.vcLokal.size());
  }
}

// Locals over alphabets of one or two letters, none ending with another,
// in body lines of their letters, "@", separators, marks and the locals
// themselves: every local is found where the plain search finds it.
TEST_F(MakroAufruf, LocalsAreFoundWhereThePlainSearchFindsThem) {
  std::mt19937 zufall(1207u);
  const auto ufnBis = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(zufall); };
  const auto bfnEndetMit = [](const std::string& stLang, const std::string& stKurz) {
    return stKurz.size() <= stLang.size() && stLang.compare(stLang.size() - stKurz.size(), stKurz.size(), stKurz) == 0;
  };
  for (int iMakro = 0; iMakro < 2000; ++iMakro) {
    const std::string stAlphabet = ufnBis(2) == 0 ? "a" : "ab";
    const std::string stZeichen = stAlphabet + "@@ _\x01^x";
    Zeilen vcLokal;
    for (std::size_t n = 1 + ufnBis(12); n > 0; --n) {
      std::string st;
      for (std::size_t i = 1 + ufnBis(5); i > 0; --i) st += stAlphabet[ufnBis(stAlphabet.size())];
      st += '@';
      const bool bPaar = std::any_of(vcLokal.begin(), vcLokal.end(), [&](const std::string& a) {
        return bfnEndetMit(a, st) || bfnEndetMit(st, a);
      });
      if (!bPaar) vcLokal.push_back(st);
    }
    Zeilen vcRumpf;
    for (std::size_t z = 1 + ufnBis(3); z > 0; --z) {
      std::string stZeile;
      for (std::size_t n = ufnBis(20); n > 0; --n)
        stZeile += ufnBis(3) == 0 ? vcLokal[ufnBis(vcLokal.size())]
                                  : std::string(1, stZeichen[ufnBis(stZeichen.size())]);
      vcRumpf.push_back(stZeile);
    }
    SCOPED_TRACE(::testing::PrintToString(vcLokal) + " " + ::testing::PrintToString(vcRumpf));
    const NMakroIntern::CMakro m = cfnMakro(vcRumpf, " dimm(x, y)", vcLokal);
    const std::uint64_t uZaehler = ufnBis(100);
    NMakroIntern::uDummyCount = uZaehler;
    EXPECT_EQ(m("dimm(b@, 1)"), vcfnSchlichteExpansion(m, {"b@", "1"}, uZaehler));
  }
}

// A call numbers every local, used or not, so the names of later calls stay
// as they were; only the names that a line uses are built. The numbers go
// on past the largest 32-bit number.
TEST_F(MakroAufruf, UnusedLocalsKeepTheirNumbers) {
  Zeilen vcLokal;
  for (int k = 0; k < 1000; ++k) vcLokal.push_back("v" + std::to_string(k) + "@");
  const std::string stName(4096, 'm');
  const NMakroIntern::CMakro m = cfnMakro({"v999@ = v3@", "x"}, " " + stName + "(x)", vcLokal);
  const std::string stVorsatz = "__" + stName + "_";
  NMakroIntern::uDummyCount = 5;
  EXPECT_EQ(m(stName + "(1)"), (Zeilen{stVorsatz + "1004__v999 = " + stVorsatz + "8__v3", "1"}));
  EXPECT_EQ(m(stName + "(2)"), (Zeilen{stVorsatz + "2004__v999 = " + stVorsatz + "1008__v3", "2"}));
  EXPECT_EQ(NMakroIntern::uDummyCount, 2005u);
  NMakroIntern::uDummyCount = 4294967000u;
  EXPECT_EQ(m(stName + "(3)"), (Zeilen{stVorsatz + "4294967999__v999 = " + stVorsatz + "4294967003__v3", "3"}));
  EXPECT_EQ(NMakroIntern::uDummyCount, 4294968000u);
}

// No two calls of a run share a name: the number after 4294967295 is
// 4294967296, written out in decimal like every other.
TEST_F(MakroAufruf, NumbersNeverRepeatPastThirtyTwoBits) {
  const NMakroIntern::CMakro dimm = cfnMakro({"t@ = u@"}, " dimm(x, y)", {"t@", "u@"});
  NMakroIntern::uDummyCount = 4294967294u;
  EXPECT_EQ(dimm("dimm(1, 2)"), Zeilen{"__dimm_4294967294__t = __dimm_4294967295__u"});
  EXPECT_EQ(dimm("dimm(1, 2)"), Zeilen{"__dimm_4294967296__t = __dimm_4294967297__u"});
  EXPECT_EQ(NMakroIntern::uDummyCount, 4294967298u);
}

TEST_F(MakroAufruf, TheCounterRunsOverAllCallsAndMacros) {
  const NMakroIntern::CMakro dimm = cfnMakro({"t@ = u@"}, " dimm(x, y)", {"t@", "u@"});
  const NMakroIntern::CMakro leer = cfnMakro({}, " leer()", {"a@", "b@", "c@"});
  NMakroIntern::uDummyCount = 7;
  EXPECT_EQ(dimm("dimm(1, 2)"), Zeilen{"__dimm_7__t = __dimm_8__u"});
  // Another macro's call does not move it; an empty body moves it per local.
  EXPECT_EQ(dimm("leer()"), Zeilen{});
  EXPECT_EQ(leer("leer()"), Zeilen{});
  EXPECT_EQ(NMakroIntern::uDummyCount, 12u);
  EXPECT_EQ(dimm("dimm(1, 2)"), Zeilen{"__dimm_12__t = __dimm_13__u"});
}

// Every generated line counts its bytes and its line end, and at least 32
// bytes, against the budget of generated text before it is built; the line
// that does not fit ends the run with error 37 naming the macro.
TEST_F(MakroAufruf, GeneratedLinesCountAgainstTheBudget) {
  std::string stVierzigMal;
  for (int i = 0; i < 40; ++i) stVierzigMal += "x^";
  const NMakroIntern::CMakro m = cfnMakro({"x = y", stVierzigMal, "y"});
  // A call gives "a = b", 40 times "a" and "b": 32 + 41 + 32 bytes.
  NDatei::vfnErzeugt(NDatei::kuHoechstErzeugt - 2 * 105, NDatei::eErzeugerMakro, "vorher");
  const Zeilen vcErwartet = {"a = b", std::string(40, 'a'), "b"};
  EXPECT_EQ(m("dimm(a, b)"), vcErwartet);
  EXPECT_EQ(m("dimm(a, b)"), vcErwartet);
  const NMakroTest::SEnde ende = NMakroTest::sfnImKind([&] { m("dimm(a, b)"); });
  EXPECT_EQ(ende.iStatus, 37);
  EXPECT_EQ(ende.stKonsole, NMakroTest::stfnAnwenderfehler("Zu viel erzeugter Text: Makros, #addto und #include "
                                                           "erzeugen zusammen höchstens 16 MiB. Makro \"dimm\"",
                                                           37));
}

// A local's name counts where a line uses it, with its number's digits:
// "__dimm_9__t = " and 34 more bytes is a line of 48 bytes and its line
// end, "__dimm_10__t = ..." one more; the unused local counts nothing, and
// two calls fill the budget to its last byte.
TEST_F(MakroAufruf, LocalNamesCountAgainstTheBudgetWhereTheyStand) {
  const std::string stZ(30, 'z');
  const NMakroIntern::CMakro m = cfnMakro({"t@ = " + stZ + " + x", std::string(40, 'y')}, " dimm(x)", {"t@", "u@"});
  NDatei::vfnErzeugt(NDatei::kuHoechstErzeugt - (49 + 41) - (50 + 41), NDatei::eErzeugerMakro, "vorher");
  const std::string stY(40, 'y');
  NMakroIntern::uDummyCount = 9;
  EXPECT_EQ(m("dimm(1)"), (Zeilen{"__dimm_9__t = " + stZ + " + 1", stY}));
  NMakroIntern::uDummyCount = 10;
  EXPECT_EQ(m("dimm(1)"), (Zeilen{"__dimm_10__t = " + stZ + " + 1", stY}));
  // Not a byte is left.
  const NMakroTest::SEnde ende =
      NMakroTest::sfnImKind([] { NDatei::vfnErzeugt(1, NDatei::eErzeugerMakro, "danach"); });
  EXPECT_EQ(ende.iStatus, 37);
}

// A local's name counts every digit of its number, up to the twenty of the
// largest ones: each line below fills a budget left for it to the last byte.
TEST_F(MakroAufruf, LocalNamesCountEveryDigitOfTheirNumber) {
  const std::string stZ(30, 'z');
  const NMakroIntern::CMakro m = cfnMakro({"t@ = " + stZ + " + x"}, " dimm(x)", {"t@"});
  const std::vector<std::pair<std::uint64_t, std::string>> faelle = {
      {9u, "9"},
      {10u, "10"},
      {4294967295u, "4294967295"},
      {4294967296u, "4294967296"},
      {10000000000u, "10000000000"},
      {9999999999999999999u, "9999999999999999999"},
      {10000000000000000000u, "10000000000000000000"},
  };
  for (const auto& [uZaehler, stNummer] : faelle) {
    SCOPED_TRACE(stNummer);
    vfnNeuBeginnen();
    const std::string stZeile = "__dimm_" + stNummer + "__t = " + stZ + " + 1";
    NDatei::vfnErzeugt(NDatei::kuHoechstErzeugt - stZeile.size() - 1, NDatei::eErzeugerMakro, "vorher");
    NMakroIntern::uDummyCount = uZaehler;
    Zeilen vcAus;
    EXPECT_EQ(NMakroTest::sfnImLauf([&] { vcAus = m("dimm(1)"); }).iStatus, 0);
    EXPECT_EQ(vcAus, Zeilen{stZeile});
    EXPECT_EQ(NMakroTest::sfnImLauf([] { NDatei::vfnErzeugt(1, NDatei::eErzeugerMakro, "danach"); }).iStatus, 37);
  }
}

TEST_F(MakroAufruf, CallNameIsTheTextBeforeTheFirstSeparator) {
  EXPECT_EQ(NMakroIntern::stfnAufrufName("  dimm(a)"), "dimm");
  EXPECT_EQ(NMakroIntern::stfnAufrufName("dimm (a)"), "dimm ");
  EXPECT_EQ(NMakroIntern::stfnAufrufName(" \t"), "");
  EXPECT_EQ(NMakroIntern::stfnAufrufName("(a)"), "(");
  EXPECT_EQ(NMakroIntern::stfnAufrufName(""), "");
}

}  // namespace
