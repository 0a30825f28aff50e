// The built-in function catalogue: table contents against the documented
// totals and id lists, the rows that differ from their neighbours, and the
// reading functions with their errors.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "compiler/catalogue/catalogue.h"
#include "diagnostics/messages.h"
#include "lauf_ende_helfer.h"

namespace {

using NEibHelfer::EProcObjectType;
using NVelqor::EFlag;

// Casts a plain number to the id enum, so the tables can be probed with any integer, including
// numbers that no enumerator names.
EProcObjectType eId(int i) { return static_cast<EProcObjectType>(i); }

// Keeps only the keys of a flag table. A whole table can then be compared against an expected id
// list in one check, whatever the mapped values are.
std::set<int> setfnIds(const NInternals::TFlagTabelle& mp) {
  std::set<int> set;
  for (const auto& e : mp) set.insert(e.first);
  return set;
}

// ---------------------------------------------------------------- totals

TEST(Katalog, TabellenGroessen) {
  // The row count and the name map agree at 219, so every registration row adds its own name and
  // no two rows register the same name.
  EXPECT_EQ(NInternals::kuFunktionsZeilen, 219u);
  EXPECT_EQ(NInternals::mpFunktionsliste.size(), 219u);
  std::set<int> setIds;
  // 207 distinct ids behind 219 names means there are 12 more names than ids: some ids have
  // aliases, such as the four time keywords sharing 9.
  for (const auto& e : NInternals::mpFunktionsliste) setIds.insert(e.second);
  EXPECT_EQ(setIds.size(), 207u);
  // The argument-count table is keyed by name (see the lookups with at("wtime") below), so this
  // total is checked separately, not derived from the id count.
  EXPECT_EQ(NInternals::mpFunktionsArgumente.size(), 207u);
  // The hidden list holds exactly one name; Invarianten shows it is input.
  EXPECT_EQ(NInternals::mpVersteckteFunktionsliste.size(), 1u);

  // Expected number of ids in each flag table.
  const struct {
    EFlag eFlag;
    std::size_t uGroesse;
  } kaFlags[] = {
      {NVelqor::eFlagParameterfreiKeinUmsort, 62}, {NVelqor::eFlagParameterfrei, 42},
      {NVelqor::eFlagParameterVorne, 1},           {NVelqor::eFlagParameter1GA, 7},
      {NVelqor::eFlagKeinToplevel, 6},             {NVelqor::eFlagKeinGTE, 8},
      {NVelqor::eFlagErsetzung, 2},                {NVelqor::eFlagMSGOut, 8},
      {NVelqor::eFlagAsync, 20},                   {NVelqor::eFlagRekursiv, 36},
      {NVelqor::eFlagReSort, 2},
  };
  // Every mapped value must be true, so asking by key presence and reading the stored bool never
  // give different answers for a listed id.
  for (const auto& f : kaFlags) {
    // The returned pointer is dereferenced directly, so every flag listed here is expected to have
    // a table.
    const NInternals::TFlagTabelle* pmp = NVelqor::pmpfnFlagTabelle(f.eFlag);
    EXPECT_EQ(pmp->size(), f.uGroesse) << "flag " << f.eFlag;
    for (const auto& e : *pmp) EXPECT_TRUE(e.second) << "flag " << f.eFlag << " id " << e.first;
  }
  // Sizes of the string-length rules, the constant-argument rows and the argument-kind rows; the
  // later tests compare their full contents.
  EXPECT_EQ(NInternals::mpStringLen.size(), 19u);
  EXPECT_EQ(NInternals::mpKonstParameter.size(), 19u);
  EXPECT_EQ(NInternals::mpParameter.size(), 17u);
}

// The evaluator and the passes read the flags and the string-length rules
// from a list by kind: for every number a kind can have, the same answers as
// the maps they are filled with.
TEST(Katalog, FlagsAndStringRulesByKindAnswerAsTheMaps) {
  // The range runs from below zero to just past the largest catalogue ids (0xfff8 to 0xfffd), so
  // numbers no table holds are checked as well as every listed id.
  for (int i = -2; i <= 0x10001; ++i) {
    const EProcObjectType e = eId(i);
    // ASSERT rather than EXPECT stops at the first mismatch, because this loop makes about 65,500
    // times eFlagAnzahl checks and would otherwise flood the log.
    for (int f = 0; f < NVelqor::eFlagAnzahl; ++f) {
      const EFlag eFlag = static_cast<EFlag>(f);
      ASSERT_EQ(NVelqor::bfnFlag(eFlag, e), NVelqor::pmpfnFlagTabelle(eFlag)->count(e) != 0)
          << "flag " << f << " id " << i;
    }
    // Sentinel value: when no rule exists, the out parameter must be left untouched and still read
    // 12345 afterwards.
    int iRegel = 12345;
    const auto it = NInternals::mpStringLen.find(e);
    // ifnStringLenRegel returns 1 and writes the stored rule for a listed id, and returns 0
    // otherwise.
    ASSERT_EQ(NVelqor::ifnStringLenRegel(e, iRegel), it == NInternals::mpStringLen.end() ? 0 : 1) << i;
    ASSERT_EQ(iRegel, it == NInternals::mpStringLen.end() ? 12345 : it->second) << i;
  }
}

// The five groups of registrations: first and last keyword, number of
// keywords, of count entries and of distinct ids.
TEST(Katalog, Registrierungsgruppen) {
  // Each group covers the registration rows uVon to uBis inclusive. The five ranges 0-52, 53-99,
  // 100-139, 140-190 and 191-218 cover all 219 rows without a gap.
  const struct {
    std::size_t uVon, uBis;
    const char* kstErstes;
    const char* kstLetztes;
    std::size_t uAnzahlen, uIds;
  } kaGruppen[] = {
      {0, 52, "and", "publishmqtt", 47, 45},
      {53, 99, "dayofweek", "division", 42, 47},
      {100, 139, "input", "debug", 39, 40},
      {140, 190, "pow", "sendhtmlmail", 51, 51},
      {191, 218, "webbutton", "eval", 28, 25},
  };
  // The first and last names pin each group's position in kaFunktionsZeilen, so rows moved across
  // a group boundary are caught.
  for (const auto& g : kaGruppen) {
    EXPECT_STREQ(NInternals::kaFunktionsZeilen[g.uVon].kstName, g.kstErstes);
    EXPECT_STREQ(NInternals::kaFunktionsZeilen[g.uBis].kstName, g.kstLetztes);
    std::size_t uAnzahlen = 0;
    std::set<int> setIds;
    for (std::size_t i = g.uVon; i <= g.uBis; ++i) {
      // A row whose iAnzahl is kiOhne registers no argument count, so only the other rows are
      // counted.
      if (NInternals::kaFunktionsZeilen[i].iAnzahl != NInternals::kiOhne) ++uAnzahlen;
      // Ids are counted apart from counts because the two differ: rows 53-99 have 42 count entries
      // but 47 distinct ids.
      setIds.insert(NInternals::kaFunktionsZeilen[i].iID);
    }
    EXPECT_EQ(uAnzahlen, g.uAnzahlen) << g.kstErstes;
    EXPECT_EQ(setIds.size(), g.uIds) << g.kstErstes;
  }
}

// Checks the rules the catalogue tables keep between them: names, id ranges, and which ids the
// side tables may name.
TEST(Katalog, Invarianten) {
  std::set<int> setKeywordIds;
  for (const auto& e : NInternals::mpFunktionsliste) {
    // Names must be lower case, because the name lookup lowers the written text with
    // stfnKleinASCII before searching this map.
    for (char c : e.first) EXPECT_FALSE(std::isupper(static_cast<unsigned char>(c))) << e.first;
    const int i = e.second;
    // Every keyword id lies in 6..240 or 0xfff8..0xfffd.
    EXPECT_TRUE((i >= 6 && i <= 240) || (i >= 0xfff8 && i <= 0xfffd)) << e.first;
    setKeywordIds.insert(i);
  }
  // Ids that flag tables may name although no keyword maps to them; 6, 15, 51 and 0xfff8 appear,
  // for example, in the KeinGTE list.
  const std::set<int> setBasis = {6, 15, 51, 0xfff8};
  // An id is known if a keyword maps to it or it is in the base set. Every side-table key below
  // must be known, so no table names an id that neither source has.
  auto bfnBekannt = [&](int i) { return setKeywordIds.count(i) != 0 || setBasis.count(i) != 0; };
  for (int n = 0; n < NVelqor::eFlagAnzahl; ++n) {
    for (const auto& e : *NVelqor::pmpfnFlagTabelle(static_cast<EFlag>(n))) EXPECT_TRUE(bfnBekannt(e.first));
  }
  for (const auto& e : NInternals::mpStringLen) EXPECT_TRUE(bfnBekannt(e.first));
  for (const auto& e : NInternals::mpKonstParameter) EXPECT_TRUE(bfnBekannt(e.first));
  // The base ids must stay free of keywords, otherwise a base id would be double-booked.
  for (int i : setBasis) EXPECT_EQ(setKeywordIds.count(i), 0u) << i;

  // No id both leaves its arguments untriggered and unlisted.
  for (const auto& e : NInternals::mpParameterfrei) EXPECT_EQ(NInternals::mpParameterfreiKeinUmsort.count(e.first), 0u);

  // input is hidden and listed at the same time, both with id 14. efnInputID returns that same id
  // to its callers.
  EXPECT_EQ(NInternals::mpVersteckteFunktionsliste.at("input"), 14);
  EXPECT_EQ(NInternals::mpFunktionsliste.at("input"), 14);
  EXPECT_EQ(NVelqor::efnInputID(), 14);
}

// The lookups by name answer as the name tables themselves: for every name
// of the tables, in any case, and for names beside them.
TEST(Katalog, LookupsByNameAsTheNameTables) {
  // Seed names beside the tables: the empty text, a single letter, both cases of scene, a name
  // with a letter added, a prefix, a name with a trailing underscore, and an alias with no count
  // entry.
  std::set<std::string> setNamen{"", "x", "scene", "SCENE", "inputs", "writ", "write_", "division"};
  for (const auto& e : NInternals::mpFunktionsliste) {
    setNamen.insert(e.first);
    std::string st = e.first;
    // An upper-case copy of every keyword checks that the built-in lookup ignores case.
    for (char& c : st) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    setNamen.insert(st);
  }
  // Adds the count table's names, so ifnArgumentAnzahl is compared for every key it holds.
  for (const auto& e : NInternals::mpFunktionsArgumente) setNamen.insert(e.first);
  for (const std::string& st : setNamen) {
    // The expected answer is built independently: lower the text, find it, and refuse hidden
    // names, so INPUT and input both expect 0.
    const std::string stKlein = NVelqor::stfnKleinASCII(st);
    const auto it = NInternals::mpFunktionsliste.find(stKlein);
    const bool bEingebaut =
        it != NInternals::mpFunktionsliste.end() && NInternals::mpVersteckteFunktionsliste.count(stKlein) == 0;
    std::string stName;
    // eID is preset to 0 and is compared only when the lookup reports a built-in.
    EProcObjectType eID = EProcObjectType(0);
    ASSERT_EQ(NVelqor::ifnEingebauteFunktion(st, stName, eID), bEingebaut ? 1 : 0) << st;
    if (bEingebaut) {
      EXPECT_EQ(eID, it->second) << st;
    }
    // The count lookup uses the text as written, not lowered. An upper-case name therefore expects
    // 0 unless the table holds that exact spelling.
    const auto itAnzahl = NInternals::mpFunktionsArgumente.find(st);
    EXPECT_EQ(NVelqor::ifnArgumentAnzahl(st), itAnzahl == NInternals::mpFunktionsArgumente.end() ? 0 : itAnzahl->second)
        << st;
  }
}

// Initialising twice must not add entries: the sizes stay at the totals above, and id 182 keeps
// its seven argument positions 0..6.
TEST(Katalog, InitIstIdempotent) {
  NInternals::vfnInitKatalog();
  NInternals::vfnInitKatalog();
  EXPECT_EQ(NInternals::mpFunktionsliste.size(), 219u);
  EXPECT_EQ(NInternals::mpKeinGTE.size(), 8u);
  EXPECT_EQ(NInternals::mpParameter.at(eId(182)).size(), 7u);
}

// ------------------------------------------- the id lists that readers rely on

TEST(Katalog, FlagListenDerLeser) {
  // The exact id set each flag table must hold, flag by flag.
  const struct {
    EFlag eFlag;
    std::set<int> setIds;
  } kaListen[] = {
      {NVelqor::eFlagKeinToplevel, {45, 46, 126, 127, 198, 199}},
      {NVelqor::eFlagParameter1GA, {44, 45, 46, 134, 183, 187, 0xfffc}},
      {NVelqor::eFlagParameterfrei, {8,   33,  35,  37,  44,  45,  46,  50,  54,  55,  77,  82,  84,  88,
                                     94,  97,  99,  100, 102, 105, 112, 113, 122, 123, 126, 129, 135, 140,
                                     141, 142, 143, 144, 146, 148, 149, 154, 155, 156, 157, 177, 195, 198}},
      {NVelqor::eFlagParameterfreiKeinUmsort,
       {9,   10,  11,  31,  56,  57,  76,  79,  83,  93,  95,  96,  98,  101, 103, 104,
        114, 115, 124, 127, 136, 145, 147, 150, 151, 158, 159, 160, 164, 165, 166, 167,
        168, 169, 170, 171, 174, 175, 176, 199, 205, 211, 212, 213, 214, 215, 220, 222,
        224, 225, 226, 227, 229, 230, 231, 232, 233, 234, 0xfff9, 0xfffa, 0xfffc, 0xfffd}},
      {NVelqor::eFlagAsync, {78, 82, 114, 115, 126, 127, 135, 142, 160, 166, 167, 195, 198, 199, 205, 213, 214,
                             222, 225, 229}},
      {NVelqor::eFlagReSort, {126, 198}},
      {NVelqor::eFlagMSGOut, {31, 44, 45, 46, 50, 54, 55, 183}},
      {NVelqor::eFlagParameterVorne, {31}},
      {NVelqor::eFlagKeinGTE, {6, 14, 15, 26, 51, 0xfff8, 0xfffc, 0xfffd}},
      {NVelqor::eFlagErsetzung, {0xfffc, 0xfffd}},
      {NVelqor::eFlagRekursiv, {78,  82,  85,  113, 114, 115, 126, 127, 134, 135, 140, 141,
                                142, 159, 160, 166, 167, 168, 195, 198, 199, 205, 213, 214,
                                220, 222, 223, 224, 225, 226, 227, 229, 231, 232, 233, 234}},
  };
  for (const auto& l : kaListen) {
    // Comparing the whole set reports missing and extra ids in one message.
    EXPECT_EQ(setfnIds(*NVelqor::pmpfnFlagTabelle(l.eFlag)), l.setIds) << "flag " << l.eFlag;
  }
}

// Names that other parts of the compiler look up directly, with the ids they expect; the time and
// date keywords share ids in groups.
TEST(Katalog, SchluesselDerLeser) {
  const struct {
    const char* kstName;
    int iID;
  } kaIds[] = {
      {"wtime", 9},        {"htime", 9},           {"mtime", 9},          {"stime", 9},
      {"cwtime", 10},      {"chtime", 10},         {"cmtime", 10},        {"cstime", 10},
      {"date", 11},        {"month", 11},          {"day", 11},           {"input", 14},
      {"read", 44},        {"scene", 50},          {"change", 56},        {"cycle", 57},
      {"event", 60},       {"delay", 79},          {"readrs232", 122},    {"sendrs232", 123},
      {"after", 136},      {"eventread", 137},     {"eventresponse", 138}, {"eventwrite", 139},
      {"presetscene", 149}, {"afterc", 0xfff9},    {"delayc", 0xfffa},    {"initga", 0xfffb},
      {"getaddress", 0xfffc}, {"address", 0xfffd},
  };
  // at() throws if the name is missing, which fails the test instead of comparing a default value.
  for (const auto& k : kaIds) EXPECT_EQ(NInternals::mpFunktionsliste.at(k.kstName), k.iID) << k.kstName;

  // The multiset counts how many names map to each id. No name maps to 58 or 59, and exactly one
  // name maps to each of 56, 60 and 137 to 139.
  std::multiset<int> setIds;
  for (const auto& e : NInternals::mpFunktionsliste) setIds.insert(e.second);
  EXPECT_EQ(setIds.count(58), 0u);
  EXPECT_EQ(setIds.count(59), 0u);
  for (int i : {56, 60, 137, 138, 139}) EXPECT_EQ(setIds.count(i), 1u) << i;

  // Names with no entry in the count table, so ifnArgumentAnzahl gives 0 for them.
  for (const char* kst : {"add", "and", "average", "div", "division", "if", "max", "min", "mult", "or", "scene",
                          "eibtelegramm"}) {
    EXPECT_EQ(NInternals::mpFunktionsArgumente.count(kst), 0u) << kst;
  }
  // Stored counts. AnzahlPruefung shows their meaning: a positive n allows exactly n arguments,
  // and a negative -n allows n or more, so stringformat (-4) refuses 3 and accepts 4.
  const struct {
    const char* kstName;
    int iAnzahl;
  } kaAnzahlen[] = {{"wtime", 4},  {"htime", 3}, {"mtime", 2},  {"stime", 1},  {"cwtime", 4},
                    {"chtime", 3}, {"cmtime", 2}, {"cstime", 1}, {"date", 3},   {"month", 2},
                    {"day", 1},    {"stringformat", -4}};
  for (const auto& a : kaAnzahlen) EXPECT_EQ(NInternals::mpFunktionsArgumente.at(a.kstName), a.iAnzahl) << a.kstName;
}

// ------------------------------------------------------ rows singled out

TEST(Katalog, AliaseTeilenIdNichtAnzahl) {
  // The aliases share one id, but their stored counts may differ: display is -5 (five or more),
  // webdisplay is 5 (exactly five).
  const struct {
    const char* kstName;
    int iID;
    int iAnzahl;  // as stored
  } kaAliase[] = {
      {"webdisplay", 84, 5}, {"display", 84, -5}, {"webbutton", 83, 1}, {"button", 83, 1},
      {"webchart", 88, 4},   {"chart", 88, 4},    {"div", 43, 0},       {"division", 43, 0},
  };
  // Checks the id through the name map and the count through the reading function, so both paths
  // are covered for each alias.
  for (const auto& a : kaAliase) {
    EXPECT_EQ(NInternals::mpFunktionsliste.at(a.kstName), a.iID) << a.kstName;
    EXPECT_EQ(NVelqor::ifnArgumentAnzahl(a.kstName), a.iAnzahl) << a.kstName;
  }
  // The type pass counts a name without an entry as 0.
  EXPECT_EQ(NInternals::mpFunktionsArgumente.count("division"), 0u);
}

// Single rows whose values differ from the rows around them.
TEST(Katalog, EinzelneZeilen) {
  // time buffers: size is registered before value but has the larger id
  EXPECT_EQ(NInternals::mpFunktionsliste.at("timebuffersize"), 169);
  // The id of timebuffervalue is one below that of timebuffersize, and only 168 carries the
  // Rekursiv flag.
  EXPECT_EQ(NInternals::mpFunktionsliste.at("timebuffervalue"), 168);
  EXPECT_TRUE(NVelqor::bfnFlag(NVelqor::eFlagRekursiv, eId(168)));
  EXPECT_FALSE(NVelqor::bfnFlag(NVelqor::eFlagRekursiv, eId(169)));

  // afterc / delayc: three arguments, only ParameterfreiKeinUmsort
  for (const auto& p : {std::make_pair("afterc", 0xfff9), std::make_pair("delayc", 0xfffa)}) {
    // afterc and delayc take exactly three arguments.
    EXPECT_EQ(NInternals::mpFunktionsliste.at(p.first), p.second);
    EXPECT_EQ(NInternals::mpFunktionsArgumente.at(p.first), 3);
    for (int n = 0; n < NVelqor::eFlagAnzahl; ++n) {
      // bfnFlag must be true for ParameterfreiKeinUmsort and false for every other flag.
      EXPECT_EQ(NVelqor::bfnFlag(static_cast<EFlag>(n), eId(p.second)), n == NVelqor::eFlagParameterfreiKeinUmsort)
          << p.first << " flag " << n;
    }
  }

  // httprequest: fixed result length 65534
  int iRegel = 0;
  // ifnStringLaenge turns the rule -65534 into the length 65534 (see StringLaengeAnwenden).
  ASSERT_EQ(NVelqor::ifnStringLenRegel(eId(205), iRegel), 1);
  EXPECT_EQ(iRegel, -65534);
  // httprequest takes exactly 11 arguments: AnzahlPruefung accepts 11 and refuses 10.
  EXPECT_EQ(NInternals::mpFunktionsArgumente.at("httprequest"), 11);

  // seteslider keeps its registered position 4, which a call never reaches
  EXPECT_EQ(NInternals::mpKonstParameter.at(eId(146)), std::vector<int>({4}));
  EXPECT_EQ(NInternals::mpFunktionsArgumente.at("seteslider"), 4);

  // modbusmastertimings carries no flag, modbusmaster does
  EXPECT_TRUE(NVelqor::bfnFlag(NVelqor::eFlagParameterfreiKeinUmsort, eId(211)));
  // Id 228 (modbusmastertimings) answers false for every flag, while 211 answers true for
  // ParameterfreiKeinUmsort.
  for (int n = 0; n < NVelqor::eFlagAnzahl; ++n) EXPECT_FALSE(NVelqor::bfnFlag(static_cast<EFlag>(n), eId(228)));
  // initga is in no flag table
  for (int n = 0; n < NVelqor::eFlagAnzahl; ++n) EXPECT_FALSE(NVelqor::bfnFlag(static_cast<EFlag>(n), eId(0xfffb)));
}

// The whole rule table against a literal map. Copying into map<int,int> turns the enum keys into
// ints, so the two maps can be compared directly.
TEST(Katalog, StringLaengenRegeln) {
  const std::map<int, int> mpErwartet = {
      {23, -1}, {239, 0}, {205, -65534}, {206, 2}, {207, 2}, {30, 1}, {188, 0}, {193, 0}, {217, 0}, {218, 0},
      {219, 0}, {204, 0}, {203, 0}, {189, 0}, {209, 0}, {210, 0}, {26, -1}, {74, 0}, {181, 0}};
  std::map<int, int> mpIst;
  for (const auto& e : NInternals::mpStringLen) mpIst[e.first] = e.second;
  EXPECT_EQ(mpIst, mpErwartet);
}

// The constant-argument positions of every id, compared in full. Id 146 is the only row without
// position 0.
TEST(Katalog, KonstanteArgumentZeilen) {
  const std::map<int, std::vector<int>> mpErwartet = {
      {170, {0}},    {171, {0}},    {83, {0}},     {98, {0, 1}},  {103, {0, 1}}, {95, {0}},   {154, {0, 4}},
      {155, {0, 3}}, {156, {0, 2}}, {93, {0}},     {101, {0, 2}}, {96, {0}},     {97, {0}},   {104, {0, 1}},
      {105, {0, 4}}, {145, {0}},    {146, {4}},    {147, {0, 1}}, {148, {0, 4}}};
  std::map<int, std::vector<int>> mpIst;
  for (const auto& e : NInternals::mpKonstParameter) mpIst[e.first] = e.second;
  EXPECT_EQ(mpIst, mpErwartet);
}

// Argument-kind rows keyed by position. Key -1 applies to every position, as ArgumentArten shows
// for 44 at position 3 and 50 at positions 0 to 2.
TEST(Katalog, ArgumentArtZeilen) {
  using namespace NVelqor;
  const std::vector<ETypID> vcGA = {eGALiteral, eGAName, eGANameTyp, eAddressAufruf};
  const std::vector<ETypID> vcAlle = {eBeliebig};
  const std::vector<ETypID> vcEvent = {eGALiteral, eGAName, eUnaer, eGANameTyp, eAddressAufruf, eFunktionsAufruf};
  const std::map<int, std::map<int, std::vector<ETypID>>> mpErwartet = {
      {44, {{-1, {eGALiteral, eUnaer, eGAName, eGANameTyp, eAddressAufruf}}}},
      {45, {{0, vcGA}, {1, vcAlle}}},
      {46, {{0, vcGA}, {1, vcAlle}}},
      {50, {{-1, {eGALiteral, eGAName, eGANameTyp, eVariable, eAddressAufruf}}}},
      {54, {{0, vcGA}, {1, vcAlle}}},
      {55, {{0, vcGA}, {1, vcAlle}}},
      {60, {{-1, vcEvent}}},
      {137, {{-1, vcEvent}}},
      {138, {{-1, vcEvent}}},
      {139, {{-1, vcEvent}}},
      {179, {{0, vcGA}, {1, vcAlle}, {2, vcAlle}}},
      {180, {{0, vcGA}}},
      {182, {{0, vcGA}, {1, vcAlle}, {2, vcAlle}, {3, vcAlle}, {4, vcAlle}, {5, vcAlle}, {6, vcAlle}}},
      {183, {{0, vcGA}}},
      {184, {{0, vcGA}}},
      {185, {{0, vcGA}, {1, vcAlle}}},
      {186, {{0, vcGA}, {1, vcAlle}, {2, vcAlle}}},
  };
  std::map<int, std::map<int, std::vector<ETypID>>> mpIst;
  for (const auto& e : NInternals::mpParameter) mpIst[e.first] = e.second;
  EXPECT_EQ(mpIst, mpErwartet);
  // These ids have kind rows, but no keyword maps to them.
  for (int i : {179, 180, 182, 184, 185, 186}) {
    for (const auto& e : NInternals::mpFunktionsliste) EXPECT_NE(e.second, i) << e.first;
  }
}

// ------------------------------------------------------ reading functions

TEST(KatalogLesen, KleinASCII) {
  // Only A to Z are lowered; digits and underscores stay as they are.
  EXPECT_EQ(NVelqor::stfnKleinASCII("WrItE_09"), "write_09");
  // bytes outside A to Z stay, also those of a multi-byte character
  EXPECT_EQ(NVelqor::stfnKleinASCII("\xC3\x84X@[`"), "\xC3\x84x@[`");
}

// ifnEingebauteFunktion returns 1 for a visible built-in and writes its id. stName receives the
// lowered text in every case, as INPUT giving input shows, and eID stays 0 when 0 is returned.
TEST(KatalogLesen, NamensAufloesung) {
  const struct {
    const char* kstGeschrieben;
    int iErgebnis;
    const char* kstName;
    int iID;
  } kaFaelle[] = {
      {"write", 1, "write", 46},
      {"WRITE", 1, "write", 46},
      {"Write", 1, "write", 46},
      {"ADDRESS", 1, "address", 0xfffd},
      {"Wtime", 1, "wtime", 9},
      {"HTime", 1, "htime", 9},
      {"display", 1, "display", 84},
      {"Division", 1, "division", 43},
      {"input", 0, "input", 0},   // hidden: goes to the function-macro expander
      {"INPUT", 0, "input", 0},
      {"foo", 0, "foo", 0},
      {" write", 0, " write", 0}, // no trimming
      {"write ", 0, "write ", 0},
      {"writ", 0, "writ", 0},     // no prefix matching
      {"webbuttons", 0, "webbuttons", 0},
      {"", 0, "", 0},
  };
  // A fresh stName and eID for each case, so no case sees values left over from the one before.
  for (const auto& f : kaFaelle) {
    std::string stName;
    EProcObjectType eID = eId(0);
    EXPECT_EQ(NVelqor::ifnEingebauteFunktion(f.kstGeschrieben, stName, eID), f.iErgebnis) << f.kstGeschrieben;
    EXPECT_EQ(stName, f.kstName) << f.kstGeschrieben;
    EXPECT_EQ(eID, f.iID) << f.kstGeschrieben;
  }
}

// For an id shared by several names, the expected name is fixed: 9 gives htime, not wtime, and 84
// gives display. Which alias stfnFunktionsName returns is part of its contract.
TEST(KatalogLesen, NameEinerId) {
  const struct {
    int iID;
    const char* kstName;
  } kaFaelle[] = {
      {43, "div"},    {83, "button"},      {84, "display"},    {88, "chart"},     {9, "htime"},
      {10, "chtime"}, {11, "date"},        {14, "input"},      {56, "change"},    {60, "event"},
      {137, "eventread"}, {138, "eventresponse"}, {139, "eventwrite"}, {0xfffd, "address"},
  };
  // Only ids with at least one name are asked here; NameEinerUnbekanntenId covers the others.
  for (const auto& f : kaFaelle) EXPECT_EQ(NVelqor::stfnFunktionsName(eId(f.iID)), f.kstName) << f.iID;
}

// The names of the object-kind header stand for the ids the catalogue gives
// their keywords; a row that disagrees, or names no keyword, is found.
TEST(Katalog, ObjektArtenStimmenMitDenSchluesselwoertern) {
  // ifnArtNamenAbweichung returns -1 when every row agrees, otherwise the index of the first row
  // that does not.
  EXPECT_EQ(NInternals::ifnArtNamenAbweichung(NInternals::kaArtNamen, NInternals::kuArtNamen), -1);
  const NInternals::SArtName kaFalsch[] = {
      {NEibHelfer::eObjRead, "read"}, {NEibHelfer::eObjWrite, "read"}, {NEibHelfer::eObjEval, "evaluate"}};
  // Row 0 passes, so the first disagreement is row 1.
  EXPECT_EQ(NInternals::ifnArtNamenAbweichung(kaFalsch, 3), 1);
  // On its own, the row naming no keyword is found at index 0.
  EXPECT_EQ(NInternals::ifnArtNamenAbweichung(kaFalsch + 2, 1), 0);
}

// Each id ends the run in this process, from the state a fresh one starts
// the test in.
TEST(KatalogLesen, NameEinerUnbekanntenId) {
  // None of these ids has a name: two are base ids, 58 is unused, and 179 has only kind rows.
  // Asking for their name ends the run with status 133.
  for (int i : {6, 58, 179, 0xfff8}) {
    EXPECT_EQ(ifnStatusImNeuenLauf([i] { NVelqor::stfnFunktionsName(eId(i)); }), 133) << i;
  }
}

// The count check with the lowered name and the number of written arguments.
TEST(KatalogLesen, AnzahlPruefung) {
  // Each case gives a lowered name, a number of written arguments, and whether the count passes.
  const struct {
    const char* kstName;
    std::size_t uArgumente;
    bool bPasst;
  } kaFaelle[] = {
      {"sun", 0, true},           {"sun", 1, false},           {"azimuth", 1, false},
      {"stopmqttbroker", 1, false}, {"wtime", 4, true},        {"htime", 4, false},
      {"htime", 3, true},         {"stime", 1, true},          {"stime", 2, false},
      {"subscribemqtt", 3, false}, {"subscribemqtt", 4, true}, {"subscribemqtt", 10, true},
      {"mqttclient", 9, true},    {"mqttclient", 8, false},    {"display", 6, true},
      {"display", 5, true},       {"webdisplay", 6, false},    {"webdisplay", 5, true},
      {"display", 4, false},      {"webdisplay", 4, false},    {"pdisplay", 6, true},
      {"pdisplay", 5, false},     {"button", 1, true},         {"webbutton", 2, false},
      {"chart", 4, true},         {"webchart", 5, false},      {"min", 0, true},
      {"min", 7, true},           {"and", 0, true},            {"eibtelegramm", 17, true},
      {"division", 3, true},      {"scene", 1, true},          {"scene", 3, true},
      {"scene", 0, false},        {"presetscene", 0, false},   {"presetscene", 3, false},
      {"presetscene", 4, true},   {"devicenr", 0, true},       {"devicenr", 1, false},
      {"elog", 1, false},         {"readrawknx", 7, true},     {"readrawknx", 6, false},
      {"readrawknx", 8, false},   {"stringformat", 3, false},  {"stringformat", 4, true},
      {"hash", 1, false},         {"hash", 2, true},           {"base64encode", 0, false},
      {"base64encode", 2, true},  {"comobject", 0, false},     {"tostring", 1, true},
      {"readmodbus", 5, false},   {"readmodbus", 6, true},     {"sendtcparray", 3, false},
      {"sendtcparray", 4, true},  {"sendtcparray", 5, false},  {"resetrs232", 1, false},
      {"ready", 0, true},         {"settime", 1, false},       {"gettime", 1, true},
      {"httprequest", 11, true},  {"httprequest", 10, false},  {"input", 1, true},
      {"notakeyword", 5, true},
  };
  for (const auto& f : kaFaelle) {
    try {
      // A count that passes returns without throwing; a refused count throws CSyntaxError, which
      // the catch below checks.
      NVelqor::vfnCheckeArgumentAnzahl(f.kstName, f.uArgumente);
      EXPECT_TRUE(f.bPasst) << f.kstName << " with " << f.uArgumente;
    } catch (const NMeldungen::CSyntaxError& e) {
      EXPECT_FALSE(f.bPasst) << f.kstName << " with " << f.uArgumente;
      EXPECT_EQ(e.eID, 10);
      // The message is compared exactly, so the function name is not part of stMeldung.
      EXPECT_EQ(e.stMeldung, "Falsche Anzahl von Argumente von ");
    }
  }
}

// Argument kinds: id, position, grammar node id of the argument.
TEST(KatalogLesen, ArgumentArten) {
  using namespace NVelqor;
  // iArt is the grammar node kind of the argument; the plain numbers stand for kinds that no
  // enumerator names here.
  const struct {
    int iID;
    int iPosition;
    long iArt;
    bool bPasst;
  } kaFaelle[] = {
      {46, 0, eGALiteral, true},      {46, 1, 12, true},            // write('1/2/3'b01, x + 1)
      {46, 0, eVariable, false},      {46, 0, eGAName, true},       {46, 0, eGANameTyp, true},
      {46, 0, eAddressAufruf, true},  {46, 0, eFunktionsAufruf, false},  // ADDRESS(...) is kind 5
      {46, 0, 13, false},             // any other node kind (a literal, an operator root)
      {46, 0, eUnaer, false},         {45, 0, eUnaer, false},       {54, 0, eUnaer, false},
      {55, 0, eUnaer, false},         {183, 0, eUnaer, false},      {183, 0, eGALiteral, true},
      {44, 0, eUnaer, true},          {44, 0, eFunktionsAufruf, false}, {44, 3, eGALiteral, true},
      {44, 0, 22, false},             // likewise for read, e.g. a number literal
      {60, 0, eFunktionsAufruf, true}, {137, 0, eFunktionsAufruf, true},
      {138, 0, eFunktionsAufruf, true}, {139, 0, eFunktionsAufruf, true},
      {60, 0, eVariable, false},
      {50, 0, eVariable, true},       {50, 1, eVariable, true},     {50, 2, eVariable, true},
      {50, 5, eUnaer, false},
      {54, 0, eVariable, false},      {54, 1, eVariable, true},     {55, 0, eVariable, false},
      {55, 1, 30, true},
      {16, 0, 999, true},             {82, 2, eVariable, true},     {0xfffd, 0, eVariable, true},
      {9999, 0, 1000, true},          // no rows: nothing is checked
      {46, 1, 1000, false},           // 1000 and above is no kind, even where any kind passes
      {46, 1, 999, true},
  };
  for (const auto& f : kaFaelle) {
    try {
      // Argument order is id, kind, position, which differs from the field order in the table.
      vfnCheckeArgArt(eId(f.iID), f.iArt, f.iPosition);
      EXPECT_TRUE(f.bPasst) << f.iID << " pos " << f.iPosition << " kind " << f.iArt;
    } catch (const NMeldungen::CSyntaxError& e) {
      EXPECT_FALSE(f.bPasst) << f.iID << " pos " << f.iPosition << " kind " << f.iArt;
      // A refused kind is syntax error 18, whatever the id or position.
      EXPECT_EQ(e.eID, 18);
      EXPECT_EQ(e.stMeldung, "Ungültiger Datentyp");
    }
  }
}

// A position with neither its own row nor a -1 row ends the process with status 124.
TEST(KatalogLesenDeathTest, ArgumentArtOhneZeile) {
  // write has rows 0 and 1 only, nimboramaster row 0 only
  EXPECT_EXIT(NVelqor::vfnCheckeArgArt(eId(46), NVelqor::eGALiteral, 2), ::testing::ExitedWithCode(124), "");
  EXPECT_EXIT(NVelqor::vfnCheckeArgArt(eId(183), NVelqor::eGALiteral, 1), ::testing::ExitedWithCode(124), "");
  // an entry without any row (only ever in this child process)
  EXPECT_EXIT(
      {
        NInternals::mpParameter[eId(7777)];
        NVelqor::vfnCheckeArgArt(eId(7777), NVelqor::eBeliebig, 0);
      },
      ::testing::ExitedWithCode(124), "");
}

// The callback tells ifnCheckeKonstArgument which texts name evaluator constants. It returns 0 for
// a number or an unchecked position, 1 for a constant name, and throws error 76 otherwise.
TEST(KatalogLesen, KonstanteArgumente) {
  // The evaluator's numeric constants; "STR" is a string constant and does not count.
  auto bfnKonstante = [](const std::string& st) { return st == "KONST" || st == "FKONST"; };
  const struct {
    int iID;
    int iPosition;
    const char* kstText;
    // Column meaning per row comment; 76 rows pass only through the catch below.
    int iErgebnis;  // 0 passes, 1 names a constant, 76 refused
  } kaFaelle[] = {
      {171, 0, "12", 0},      {171, 0, "-5", 0},        {171, 0, "1.5", 0},    {171, 0, "KONST", 1},
      {171, 0, "FKONST", 1},  {171, 0, "STR", 76},      {171, 0, "12u08", 76}, {171, 0, "0x1F", 76},
      {171, 0, "x", 76},      {171, 1, "x", 0},         {171, 4, "x", 0},      {170, 0, "x", 76},
      {154, 4, "x", 76},      {154, 3, "x", 0},         {155, 3, "x", 76},     {155, 4, "x", 0},
      {156, 2, "x", 76},      {156, 1, "x", 0},         {98, 1, "x", 76},      {101, 2, "x", 76},
      {101, 1, "x", 0},       {105, 4, "x", 76},        {148, 4, "x", 76},     {97, 0, "x", 76},
      {146, 0, "x", 0},       {146, 3, "x", 0},         {84, 0, "x", 0},       {125, 0, "x", 0},
      {83, 0, "\"Text\"", 76},
  };
  for (const auto& f : kaFaelle) {
    try {
      // Integers and decimals with a sign pass (12, -5, 1.5). Hex text, text with letters and a
      // quoted string are refused at a checked position.
      EXPECT_EQ(NVelqor::ifnCheckeKonstArgument(eId(f.iID), f.iPosition, f.kstText, bfnKonstante), f.iErgebnis)
          << f.iID << " pos " << f.iPosition << " " << f.kstText;
    } catch (const NMeldungen::CRuntimeError& e) {
      // A returned result never reaches this catch, so only rows expecting refusal may throw.
      EXPECT_EQ(f.iErgebnis, 76) << f.iID << " pos " << f.iPosition << " " << f.kstText;
      EXPECT_EQ(e.eID, 76);
      // The refused text appears between > and < in the message.
      EXPECT_EQ(e.stMeldung, std::string("Konstantes Argument erwartet: >") + f.kstText + "<");
    }
  }
}

TEST(KatalogLesen, StringLaengeAnwenden) {
  using namespace NEibHelfer;
  // Two string types of different sizes and one 8-bit unsigned type, used to build parameter lists
  // for the length rules.
  const TEibTyp kt14(eBit14Byte, eCalcString);
  const TEibTyp kt1400(eBit1400Byte, eCalcString);
  const TEibTyp ktU08(eBit8, eCalcUnsigned);
  // Each case gives a rule, the parameters as (type, explicit length) and the expected result
  // length.
  const struct {
    int iRegel;
    std::vector<NVelqor::SStringParameter> vcPar;
    int iLaenge;
  } kaFaelle[] = {
      {-1, {{kt14, 0}, {kt1400, 0}}, 0},
      {-1, {{kt14, 0}, {kt14, 0}}, 14},
      {-1, {{kt14, 0}, {kt1400, 20}}, 20},
      {-1, {{ktU08, 0}, {kt14, 0}}, 14},
      {-1, {{kt1400, 1400}}, 0},
      {-1, {}, 0},
      {0, {{kt14, 0}}, 14},
      {0, {{kt1400, 0}}, 0},
      {1, {{kt14, 0}, {kt1400, 300}}, 300},
      {1, {{kt14, 0}, {kt14, 1400}}, 0},
      {2, {{kt14, 0}}, 0},  // no such parameter: default length
      {-65534, {{kt14, 0}}, 65534},
      {-1400, {}, 0},
      {-14, {{kt1400, 0}}, 14},
  };
  // From the rows: rule 0 or 1 reads that one parameter, where a 14-byte string gives 14 and a
  // 1400-byte one gives 0. Rule -1 looks at every string parameter: two 14-byte strings give 14, a
  // 1400-byte one among them gives 0 unless it carries a length such as 20, and the 8-bit unsigned
  // one is passed over.
  for (const auto& f : kaFaelle) {
    // Other rows: a rule naming a missing parameter gives 0, -65534 gives 65534, -14 gives 14 and
    // -1400 gives 0.
    EXPECT_EQ(NVelqor::ifnStringLaenge(f.iRegel, f.vcPar), f.iLaenge) << "rule " << f.iRegel;
  }
}

}  // namespace
