/*
 * Checks the global tables that start-up fills: the list of "NAME=value" statements (306 entries
 * in fixed groups, some sorted by byte order), the list of defined symbols (just "OSX"), and the
 * list of import addresses (empty). The old table that vfnAlteKonstanten appends is checked
 * against the current one, entry by entry. The text that vfnNeuerImport builds for each import is
 * checked too. Tests that change the tables run in a fixture that resets them before and after, so
 * each starts from the start-up state; the plain tests only read it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "base/options.h"
#include "driver/velqor.h"
#include "driver/startup.h"
#include "predefined/predefines.h"

namespace {

using NVordefiniert::vcAusdruecke;
using NVordefiniert::vcDefines;
using NVordefiniert::vcImportAdressen;

// Expected last entry after start-up; the banner test ties its number to NDriver::kstVersion.
const std::string kstVersion = "VelqorVersion=5.401f32";
// Last entry of the old table, so it ends every call of vfnAlteKonstanten.
const std::string kstAlteVersion = "VelqorVersion=3.006f32";

// Index of the first exact match, or -1 when absent; a later duplicate is never seen, so a single
// match is proven only by std::count.
std::ptrdiff_t ifnPosition(const std::string& stAnweisung) {
  const auto it = std::find(vcAusdruecke.begin(), vcAusdruecke.end(), stAnweisung);
  return it == vcAusdruecke.end() ? -1 : it - vcAusdruecke.begin();
}

// Text before the first '='; with no '=' the whole string is returned, since find gives npos.
std::string stfnName(const std::string& stAnweisung) {
  return stAnweisung.substr(0, stAnweisung.find('='));
}

// Puts the global tables back to the state after start-up around a test
// that appends to them.
class CVordefiniertZustand : public ::testing::Test {
 protected:
  // Resetting in both places also repairs a state left dirty by a failed test.
  void SetUp() override { NVordefiniert::vfnVordefiniertZuruecksetzen(); }
  void TearDown() override { NVordefiniert::vfnVordefiniertZuruecksetzen(); }
};

TEST(Vordefiniert, AfterStartupHolds306StatementsAndTheSymbolOSX) {
  ASSERT_EQ(vcAusdruecke.size(), 306u);
  EXPECT_EQ(vcAusdruecke.front(), "SHUTDOWN=0b01");
  EXPECT_EQ(vcAusdruecke.back(), kstVersion);
  EXPECT_EQ(vcDefines, std::vector<std::string>{"OSX"});
  EXPECT_TRUE(vcImportAdressen.empty());
}

// Repeating start-up and init must neither append statements nor add a second "OSX".
TEST(Vordefiniert, StartupAndInitAreIdempotent) {
  NStart::vfnStartup();
  NVordefiniert::vfnInit();
  NVordefiniert::vfnInit();
  EXPECT_EQ(vcAusdruecke.size(), 306u);
  EXPECT_EQ(vcDefines.size(), 1u);
}

TEST(Vordefiniert, VersionEntryCarriesTheBannerVersion) {
  EXPECT_NE(std::string(NDriver::kstVersion).find("5.401"), std::string::npos);
}

// A change of a single entry shifts every position after it, so entries are checked at the start
// and end of each group.
TEST(Vordefiniert, StatementsStandAtTheirPositions) {
  const std::vector<std::pair<std::size_t, std::string>> vcFaelle = {
      // group 1, as written
      {0, "SHUTDOWN=0b01"}, {1, "SHUTDOWN_READY=0b01"}, {2, "PI=3.141592653590f32"},
      {3, "E=2.718281828459f32"}, {19, "END=65534u16"}, {20, "EOS=65535u16"},
      {21, "CRLF=tostring(0xd,0xa)"}, {22, "CR=tostring(0xd)"}, {23, "LF=tostring(0xa)"},
      {29, "SAMSTAG=6"}, {30, "SONNTAG=0"}, {45, "BLINKBLUE=3"},
      // group 2, icons
      {46, "ABSENT=21"}, {124, "LED3D=159"}, {125, "LED=158"}, {156, "PETS=64"},
      {155, "PERSON=66"}, {157, "PHONE=65"}, {171, "REFRESH=78"}, {213, "UPDATE=78"},
      {232, "WOMAN=86"},
      // groups 3 to 5
      {233, "NimboraAT=32"}, {240, "NimboraSUN=1"}, {241, "NimboraSUNCLOUDS=4"},
      {242, "ACTIVE=2"}, {251, "STATE8=8"},
      {252, "AUTOSCALE=2"}, {253, "AUTOSCALELEFT=0"}, {278, "ZOOMGRAF=2"},
      // groups 6 to 10 and the version entry
      {279, "READ=0"}, {280, "WRITE=1"}, {281, "DELETE=3"}, {286, "SEND_COOKIE=0b01"},
      {287, "SET_COOKIE=1b01"}, {289, "TLS_VERIFY_CERT=1b01"}, {290, "HASH_MD5=0"},
      {293, "HASH_SHA512=3"},
      {294, "CLOCKDATE_STRING=convert(settime(),$$)+$ - $+convert(setdate(),$$)"},
      {295, "CLOCK_STRING=convert(settime(),$$)"},
      {296, "DATE_STRING=convert(setdate(),$$)"},
      {297, "SUNRISE_STRING=stringformat(sunrisehour(),0,3,2,2)+$:$+"
            "stringformat(sunriseminute(),0,3,2,2)"},
      {298, "SUNSET_STRING=stringformat(sunsethour(),0,3,2,2)+$:$+"
            "stringformat(sunsetminute(),0,3,2,2)"},
      {299, "BIG_ENDIAN=1"}, {304, "MB_INPUT_REGISTER=2"}, {305, kstVersion},
  };
  ASSERT_EQ(vcAusdruecke.size(), 306u);
  for (const auto& [uPos, stAnweisung] : vcFaelle) {
    EXPECT_EQ(vcAusdruecke[uPos], stAnweisung) << "position " << uPos;
  }
}

// The pairs must stand directly next to each other, so that position i+1 holds the second. For
// example, "AUTOSCALE=2" comes before "AUTOSCALELEFT=0" because '=' (0x3D) is below 'L' (0x4C),
// and "CLOCKDATE_..." comes before "CLOCK_..." because 'D' is below '_'.
TEST(Vordefiniert, SortedGroupsFollowTheByteOrderAndStayInsideTheirBounds) {
  // Pairs in the order the byte comparison gives them: "=" before digits and
  // letters decides, "_" sorts after every capital.
  const std::vector<std::pair<std::string, std::string>> vcPaare = {
      {"LED3D=159", "LED=158"},
      {"AUTOSCALE=2", "AUTOSCALELEFT=0"},
      {"CLOCKDATE_STRING=convert(settime(),$$)+$ - $+convert(setdate(),$$)",
       "CLOCK_STRING=convert(settime(),$$)"},
      {"NimboraSUN=1", "NimboraSUNCLOUDS=4"},
      {"SEND_COOKIE=0b01", "SET_COOKIE=1b01"},
      {"ZOOMGRAF=2", "READ=0"},   // group 5 ends before group 6
      {"WRITE=1", "DELETE=3"},    // group 6 ends before group 7
      {"SAMSTAG=6", "SONNTAG=0"}, // group 1 is not sorted
      {"CRLF=tostring(0xd,0xa)", "CR=tostring(0xd)"},
  };
  for (const auto& [stErst, stDann] : vcPaare) {
    const auto iErst = ifnPosition(stErst);
    const auto iDann = ifnPosition(stDann);
    ASSERT_GE(iErst, 0) << stErst;
    ASSERT_GE(iDann, 0) << stDann;
    EXPECT_EQ(iErst + 1, iDann) << stErst << " / " << stDann;
  }

  // Half-open ranges [start, end) of the sorted groups. Positions 0 to 45 (group 1) and 305 (the
  // version) are left out, so those entries may stand in any order.
  const std::vector<std::pair<std::size_t, std::size_t>> vcGruppen = {
      {46, 233}, {233, 242}, {242, 252}, {252, 279}, {279, 281},
      {281, 290}, {290, 294}, {294, 299}, {299, 305}};
  for (const auto& [uAnfang, uEnde] : vcGruppen) {
    for (std::size_t u = uAnfang + 1; u < uEnde; ++u) {
      const std::string& stA = vcAusdruecke[u - 1];
      const std::string& stB = vcAusdruecke[u];
      const std::size_t uN = std::min(stA.size(), stB.size());
      std::size_t k = 0;
      while (k < uN && stA[k] == stB[k]) ++k;
      // Same byte comparison as std::string on unsigned chars. When one string is a prefix of the
      // other, the shorter one must come first; equal strings count as out of order.
      const bool bVorher = k == uN ? stA.size() < stB.size()
                                   : static_cast<unsigned char>(stA[k]) <
                                         static_cast<unsigned char>(stB[k]);
      EXPECT_TRUE(bVorher) << "positions " << u - 1 << " and " << u;
    }
  }
}

// Each entry needs exactly one '=', a name and value that are not empty, and no blank next to the
// '='; a value that holds its own '=' fails here.
TEST(Vordefiniert, EveryStatementIsNameEqualsValueWithoutBlanksAroundIt) {
  for (const std::string& st : vcAusdruecke) {
    const std::size_t uGleich = st.find('=');
    ASSERT_NE(uGleich, std::string::npos) << st;
    EXPECT_EQ(st.find('=', uGleich + 1), std::string::npos) << st;
    EXPECT_GT(uGleich, 0u) << st;
    // ASSERT, so that the check of st[uGleich + 1] below cannot read past the end.
    ASSERT_LT(uGleich + 1, st.size()) << st;
    EXPECT_NE(st[uGleich - 1], ' ') << st;
    EXPECT_NE(st[uGleich + 1], ' ') << st;
  }
  // No name is defined twice in the current list.
  std::map<std::string, int> mpNamen;
  // Counts by name only, so "A=1" and "A=2" would also count as a duplicate.
  for (const std::string& st : vcAusdruecke) ++mpNamen[stfnName(st)];
  for (const auto& [stName, iAnzahl] : mpNamen) EXPECT_EQ(iAnzahl, 1) << stName;
}

// Positions 46 to 232 are 187 statements. 186 distinct values from 0 to 185 means every icon
// number appears and exactly one value, 78, has two names.
TEST(Vordefiniert, IconGroupNamesEveryIconOnceAndIcon78Twice) {
  std::map<int, std::vector<std::string>> mpIcons;
  for (std::size_t u = 46; u < 233; ++u) {
    const std::string& st = vcAusdruecke[u];
    // std::stoi reads the leading integer of the value; a value that is not a number throws and
    // fails the test.
    mpIcons[std::stoi(st.substr(st.find('=') + 1))].push_back(stfnName(st));
  }
  ASSERT_EQ(mpIcons.size(), 186u);
  EXPECT_EQ(mpIcons.begin()->first, 0);
  EXPECT_EQ(mpIcons.rbegin()->first, 185);
  // The names are listed in table order: REFRESH is at 171 and UPDATE is at 213.
  EXPECT_EQ(mpIcons[78], (std::vector<std::string>{"REFRESH", "UPDATE"}));
  // Two names sharing one value elsewhere are both there.
  for (const char* pc : {"NimboraINTENSITY=1", "NimboraSUN=1", "CENTERGRAF=1", "RIGHTGRAF=1"}) {
    EXPECT_GE(ifnPosition(pc), 0) << pc;
  }
}

using VordefiniertAlt = CVordefiniertZustand;

// 159 entries are appended after the 306 current ones; old position p is found at index 306 + p. A
// second "OSX" is added to the symbols.
TEST_F(VordefiniertAlt, OldTableFollowsTheCurrentOneUntouched) {
  const std::vector<std::string> vcAktuell = vcAusdruecke;
  NVordefiniert::vfnAlteKonstanten();
  ASSERT_EQ(vcAusdruecke.size(), 465u);
  EXPECT_TRUE(std::equal(vcAktuell.begin(), vcAktuell.end(), vcAusdruecke.begin()));
  EXPECT_EQ(vcAusdruecke[305], kstVersion);
  EXPECT_EQ(vcAusdruecke.back(), kstAlteVersion);
  EXPECT_EQ(vcDefines, (std::vector<std::string>{"OSX", "OSX"}));

  const std::vector<std::pair<std::size_t, std::string>> vcFaelle = {
      {0, "SHUTDOWN=0b01"}, {20, "EOS=65535u16"}, {21, "MONTAG=1"}, {42, "BLINKBLUE=3"},
      {43, "ABSENT=21"}, {84, "PERSON=65"}, {86, "PHONE=66"}, {104, "SLEEP=77"},
      {120, "WINDOW=18"}, {121, "NimboraAT=32"}, {129, "NimboraSUNCLOUDS=4"},
      {130, "ACTIVE=2"}, {139, "STATE8=8"}, {140, "AUTOSCALE=2"}, {153, "RIGHTGRAF=1"},
      {157, "ZOOMGRAF=2"}, {158, kstAlteVersion},
  };
  for (const auto& [uPos, stAnweisung] : vcFaelle) {
    EXPECT_EQ(vcAusdruecke[306 + uPos], stAnweisung) << "old position " << uPos;
  }
}

// Every old name must also exist in the current table. The full statement must match, except for
// the three names whose value differs.
TEST_F(VordefiniertAlt, EveryOldNameRepeatsACurrentOneWithItsValueButThree) {
  NVordefiniert::vfnAlteKonstanten();
  ASSERT_EQ(vcAusdruecke.size(), 465u);
  std::map<std::string, std::string> mpAktuell;
  for (std::size_t u = 0; u < 306; ++u) {
    mpAktuell[stfnName(vcAusdruecke[u])] = vcAusdruecke[u];
  }
  for (std::size_t u = 306; u < 465; ++u) {
    const std::string& st = vcAusdruecke[u];
    const auto it = mpAktuell.find(stfnName(st));
    ASSERT_NE(it, mpAktuell.end()) << st;
    const std::string stName = stfnName(st);
    if (stName == "PERSON" || stName == "PHONE" || stName == "VelqorVersion") {
      EXPECT_NE(it->second, st);
    } else {
      EXPECT_EQ(it->second, st);
    }
  }
  // CRLF stays at 21 and the old table has MONTAG at its position 21, so the old table has no CRLF
  // group at its start.
  EXPECT_EQ(ifnPosition("CRLF=tostring(0xd,0xa)"), 21);  // only once, in the current table
  // "COLORPICK=2" is counted across both tables, so the old table does not contain it.
  EXPECT_EQ(std::count(vcAusdruecke.begin(), vcAusdruecke.end(), "COLORPICK=2"), 1);
}

// Nothing is deduplicated: two calls give 306 + 2 × 159 = 624 entries. Index 465 starts the second
// copy, and a third "OSX" is added.
TEST_F(VordefiniertAlt, EveryCallAppendsTheOldTableAgain) {
  NVordefiniert::vfnAlteKonstanten();
  NVordefiniert::vfnAlteKonstanten();
  EXPECT_EQ(vcAusdruecke.size(), 306u + 2 * 159u);
  EXPECT_EQ(vcAusdruecke[465], "SHUTDOWN=0b01");
  EXPECT_EQ(vcDefines.size(), 3u);
}

using VordefiniertImport = CVordefiniertZustand;

// The reset undoes the old table, the symbols and the imports.
TEST_F(VordefiniertAlt, ResetGivesTheStateAfterStartup) {
  // Snapshot of the state after start-up, compared in full after the reset.
  const std::vector<std::string> vcNachStart = vcAusdruecke;
  NVordefiniert::vfnAlteKonstanten();
  vcDefines.push_back("SRC_X");
  NVordefiniert::vfnNeuerImport("'1/2/3'", NEibHelfer::eBit1);
  NVordefiniert::vfnVordefiniertZuruecksetzen();
  EXPECT_EQ(vcAusdruecke, vcNachStart);
  EXPECT_EQ(vcAusdruecke.size(), 306u);
  EXPECT_EQ(vcDefines, std::vector<std::string>{"OSX"});
  EXPECT_TRUE(vcImportAdressen.empty());
}

// Each import is stored as "$x_" + the integer value of the bit length + "=" + the text,
// unchanged. For example, eBit16 gives 5, so " a=b " becomes "$x_5= a=b "; an out-of-range value
// such as -3 is printed as it is.
TEST_F(VordefiniertImport, BuildsDollarXBitLengthEqualsText) {
  struct SFall {
    std::string stText;
    NEibHelfer::EBitLen eBitLen;
    std::string stErwartet;
  };
  const std::vector<SFall> vcFaelle = {
      {"\"Licht Flur-1/2/3\"", NEibHelfer::eBit1, "$x_1=\"Licht Flur-1/2/3\""},
      {"T", NEibHelfer::eBit1400Byte, "$x_12=T"},
      {"T", NEibHelfer::eBitUndef, "$x_0=T"},
      {"", NEibHelfer::eBit1, "$x_1="},
      {" a=b ", NEibHelfer::eBit16, "$x_5= a=b "},
      {"T", NEibHelfer::eBitNoRet, "$x_256=T"},
      {"T", static_cast<NEibHelfer::EBitLen>(-3), "$x_-3=T"},
  };
  for (const SFall& sFall : vcFaelle) {
    // Cleared for each case because the fixture resets only once per test.
    vcImportAdressen.clear();
    NVordefiniert::vfnNeuerImport(sFall.stText, sFall.eBitLen);
    EXPECT_EQ(vcImportAdressen, std::vector<std::string>{sFall.stErwartet});
  }
}

// Repeated imports are appended again in call order, and the statement table keeps its 306
// entries.
TEST_F(VordefiniertImport, KeepsImportOrderAndDoesNotMerge) {
  NVordefiniert::vfnNeuerImport("\"A-0/0/1\"", NEibHelfer::eBit8);
  NVordefiniert::vfnNeuerImport("\"B-0/0/2\"", NEibHelfer::eBit1);
  NVordefiniert::vfnNeuerImport("\"A-0/0/1\"", NEibHelfer::eBit8);
  EXPECT_EQ(vcImportAdressen, (std::vector<std::string>{
                                  "$x_4=\"A-0/0/1\"", "$x_1=\"B-0/0/2\"", "$x_4=\"A-0/0/1\""}));
  EXPECT_EQ(vcAusdruecke.size(), 306u);  // the predefined list is left alone
}

}  // namespace
