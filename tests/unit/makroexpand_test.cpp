// One call of one macro: the split into arguments and the expansion of the
// body with arguments and generated local names.
#include <string>
#include <vector>

#include "makro_test_helfer.h"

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

TEST_F(MakroAufruf, CallNameIsTheTextBeforeTheFirstSeparator) {
  EXPECT_EQ(NMakroIntern::stfnAufrufName("  dimm(a)"), "dimm");
  EXPECT_EQ(NMakroIntern::stfnAufrufName("dimm (a)"), "dimm ");
  EXPECT_EQ(NMakroIntern::stfnAufrufName(" \t"), "");
  EXPECT_EQ(NMakroIntern::stfnAufrufName("(a)"), "(");
  EXPECT_EQ(NMakroIntern::stfnAufrufName(""), "");
}

}  // namespace
