/*
 * Tests the readers of the configuration sections. Each case builds a source from lines and splits
 * it with ifnParseSektionen. It then calls one reader and checks what comes back: a returned
 * string, the entries stored in the global sOptions, or, for faulty input, the exit status and
 * console text that ifnStatusImLauf captures. The readers write into the shared sOptions, so the
 * options are reset around every test. The table-driven error tests also call TearDown,
 * vfnWieImNeuenProzess and SetUp in that order before each row.
 */
#include "sections/config.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/options.h"
#include "lauf_ende_helfer.h"
#include "sections/sections.h"

namespace {

using Zeilen = std::vector<std::string>;

using namespace std::string_literals;

// Each test splits its own source; the readers read the ranges of it.
class ConfigTest : public ::testing::Test {
 protected:
  // Resets before and after each test, so values one reader stored never reach the next test, and
  // the default checks in AbsentSectionsKeepTheDefaults see a fresh state.
  void SetUp() override { NBasis::vfnOptionenZuruecksetzen(); }
  void TearDown() override { NBasis::vfnOptionenZuruecksetzen(); }
  // Replaces the whole source and splits it again, so readers must be called after this; section
  // ranges from an earlier source are gone.
  void vfnQuelle(Zeilen zeilen) {
    quelle = NBasis::SQuelltext();
    quelle.vcZeilen = std::move(zeilen);
    NVelqor::ifnParseSektionen(quelle);
  }
  NBasis::SQuelltext quelle;
};

// Each of the three readers returns one line of its section as written, blanks included. An absent
// section, or one with no usable line, gives "".
TEST_F(ConfigTest, FirstLineReaders) {
  vfnQuelle({"[ETS-ESF]", "// c", "/* b */ x", "", "file.esf", "[Output]", "/* c */", "// c", " out.obj ",
             "[ShowETSAdresses]", "/* c */", "tab.txt"});
  EXPECT_EQ(NVelqor::stfnImportESF(quelle), "");
  // Both comment lines are passed over, and the blanks around the name stay.
  EXPECT_EQ(NVelqor::stfnOutput(quelle), " out.obj ");
  // This reader returns the block-comment line itself rather than "tab.txt".
  EXPECT_EQ(NVelqor::stfnGruppenadressenImport(quelle), "/* c */");

  vfnQuelle({"[ETS-ESF]", "/* open", "x", "[ShowETSAdresses]", "// c", "", "tab.txt"});
  // A block comment that is never closed comes back as the name.
  EXPECT_EQ(NVelqor::stfnImportESF(quelle), "/* open");
  EXPECT_EQ(NVelqor::stfnGruppenadressenImport(quelle), "");
  EXPECT_EQ(NVelqor::stfnOutput(quelle), "");

  // Output has no lines before the next header, so it gives "", just as the comment-only ETS-ESF
  // section does.
  vfnQuelle({"[ETS-ESF]", "// only", "[Output]", "[ShowETSAdresses]", "//", " t.txt"});
  EXPECT_EQ(NVelqor::stfnImportESF(quelle), "");
  EXPECT_EQ(NVelqor::stfnOutput(quelle), "");
  EXPECT_EQ(NVelqor::stfnGruppenadressenImport(quelle), " t.txt");
}

// Blank, whitespace-only and comment-only lines are dropped, while a line with text after a
// comment is an entry as it stands.
TEST_F(ConfigTest, CountedSectionsStoreTheirEntries) {
  vfnQuelle({"[MailConf]", "a@b",  "",        "smtp", "  ",  "/* c */", "/* c */// d", "// e", "/* x */ name",
             "pw",         "5",    "[RS232]", "9600", "",    "8",       "   ",         "1",    "/* c */  ",
             "0",          "0",    "[FTP]",   "srv",  "usr", "pw",      "/dir",        "60",   "3000",
             "[NTP]",      "// c", "1"});
  NVelqor::ifnMailConf(quelle);
  NVelqor::ifnRS232Conf(quelle);
  NVelqor::ifnFTPConf(quelle);
  NVelqor::ifnNTPConf(quelle);
  EXPECT_EQ(sOptions.vcMailConf, (Zeilen{"a@b", "smtp", "/* x */ name", "pw", "5"}));
  EXPECT_EQ(sOptions.vcRS232, (Zeilen{"9600", "8", "1", "0", "0"}));
  EXPECT_EQ(sOptions.vcFTP, (Zeilen{"srv", "usr", "pw", "/dir", "60", "3000"}));
  EXPECT_EQ(sOptions.vcNTP, Zeilen{"1"});
}

// The line that the reader's messages hide is the one that the section's
// reader takes as the password, whatever comment and blank lines stand
// between the entries.
TEST_F(ConfigTest, HiddenLineIsTheReadersPassword) {
  // One section under test: its header and entries, the index of the password among the stored
  // entries, filler lines, the reader, and the sOptions vector that reader fills.
  struct SSektion {
    Zeilen vcEintraege;
    std::size_t uPasswort;
    Zeilen vcFueller;  // lines that are no entry of the section
    std::function<void()> fnLesen;
    const Zeilen& vcGelesen;
  };
  // The password is stored entry 3 ("MailPw") for MailConf and entry 2 ("FtpPw") for FTP.
  const SSektion kaSektionen[] = {
      {{"[MailConf]", "a@b", "smtp", "user", "MailPw", "587"}, 3,
       {"", "  ", "\t", " \t ", "// c", "/* c */", "/* c */// d"}, [this] { NVelqor::ifnMailConf(quelle); },
       sOptions.vcMailConf},
      {{"[FTP]", "srv", "usr", "FtpPw", "/dir", "60", "3000"}, 2,
       {"", "  ", "// c", "/* c */", "/* c */// d", "/* c */  "}, [this] { NVelqor::ifnFTPConf(quelle); },
       sOptions.vcFTP},
  };
  for (const SSektion& sektion : kaSektionen) {
    // Two filler lines go before entry uLuecke. Gap 1 lies between the header and the first entry,
    // and no gap follows the last entry.
    for (std::size_t uLuecke = 1; uLuecke < sektion.vcEintraege.size(); ++uLuecke) {
      for (const std::string& stFueller : sektion.vcFueller) {
        // A leading section means the tested section never starts the source.
        Zeilen vcZeilen = {"[Zarvo]", "a = 1b01"};
        for (std::size_t i = 0; i < sektion.vcEintraege.size(); ++i) {
          if (i == uLuecke) vcZeilen.insert(vcZeilen.end(), {stFueller, stFueller});
          vcZeilen.push_back(sektion.vcEintraege[i]);
        }
        // A following header makes the section end at a header, not at the end of the source.
        vcZeilen.push_back("[Output]");
        SCOPED_TRACE(sektion.vcEintraege[0] + " gap " + std::to_string(uLuecke) + " >" + stFueller + "<");
        NBasis::vfnOptionenZuruecksetzen();
        vfnQuelle(vcZeilen);
        sektion.fnLesen();
        // Makes sure the password index exists before it is read.
        ASSERT_GT(sektion.vcGelesen.size(), sektion.uPasswort);
        const std::string& stPasswort = sektion.vcGelesen[sektion.uPasswort];
        // The masking state runs from line to line. Each line is checked first and only then fed
        // to vfnGeheimLage, so the state reflects the lines before it.
        NVelqor::SGeheimLage lage;
        for (const std::string& st : vcZeilen) {
          // The password text is unique in the source, so comparing by value finds the one line
          // that must come back as "****". Headers, fillers and the other entries must not.
          const bool bVerdeckt = NVelqor::stfnGeheimnisseVerdeckt(st, lage) == "****";
          EXPECT_EQ(bVerdeckt, st == stPasswort) << st;
          NVelqor::vfnGeheimLage(st, lage);
        }
      }
    }
  }
}

// Every reader returns 1 when its section is missing, and the stored values stay at the reset
// defaults.
TEST_F(ConfigTest, AbsentSectionsKeepTheDefaults) {
  vfnQuelle({"[Zarvo]", "x"});
  EXPECT_EQ(NVelqor::ifnMailConf(quelle), 1);
  EXPECT_EQ(NVelqor::ifnRS232Conf(quelle), 1);
  EXPECT_EQ(NVelqor::ifnFTPConf(quelle), 1);
  EXPECT_EQ(NVelqor::ifnNTPConf(quelle), 1);
  EXPECT_EQ(NVelqor::ifnPortsConf(quelle), 1);
  EXPECT_EQ(NVelqor::ifnPerformanceConf(quelle), 1);
  EXPECT_FALSE(NVelqor::bfnFindeLocation(quelle));
  EXPECT_TRUE(sOptions.vcMailConf.empty());
  EXPECT_TRUE(sOptions.vcFTP.empty());
  // The four port defaults that PortsByPosition partly overwrites.
  EXPECT_EQ(sOptions.vcPorts, (Zeilen{"4806", "4807", "4809", "502"}));
  EXPECT_EQ(sOptions.vcPerformance, (Zeilen{"20", "250", "15", "60000"}));
  EXPECT_EQ(sOptions.dLongitude, 11.07);
}

TEST_F(ConfigTest, PortsByPosition) {
  // Ports are filled by position: two entries replace 4806 and 4807, and 4809 and 502 keep their
  // defaults.
  vfnQuelle({"[Ports]", "5000", "", "// c", "65535"});
  NVelqor::ifnPortsConf(quelle);
  EXPECT_EQ(sOptions.vcPorts, (Zeilen{"5000", "65535", "4809", "502"}));
}

TEST_F(ConfigTest, PerformanceGetsTheFixedEntry) {
  // "95000" is appended after three entries and after four. A missing fourth entry is not filled
  // with the default 60000.
  vfnQuelle({"[Performance]", "10", "100", "60"});
  NVelqor::ifnPerformanceConf(quelle);
  EXPECT_EQ(sOptions.vcPerformance, (Zeilen{"10", "100", "60", "95000"}));
  vfnQuelle({"[Performance]", "250", "4000", "3600", "32000"});
  NVelqor::ifnPerformanceConf(quelle);
  EXPECT_EQ(sOptions.vcPerformance, (Zeilen{"250", "4000", "3600", "32000", "95000"}));
}

TEST_F(ConfigTest, Location) {
  // The first two non-comment lines are longitude and latitude, and later lines are never read.
  vfnQuelle({"[Location]", "// c", "", "11.5", "48.1", "not looked at"});
  EXPECT_TRUE(NVelqor::bfnFindeLocation(quelle));
  EXPECT_DOUBLE_EQ(sOptions.dLongitude, 11.5);
  EXPECT_DOUBLE_EQ(sOptions.dLatitude, 48.1);
  // A number without a leading digit and one with an exponent are both accepted: "-.5" is -0.5 and
  // "1e1" is 10.
  vfnQuelle({"[Location]", "-.5", "1e1"});
  EXPECT_TRUE(NVelqor::bfnFindeLocation(quelle));
  EXPECT_DOUBLE_EQ(sOptions.dLongitude, -0.5);
  EXPECT_DOUBLE_EQ(sOptions.dLatitude, 10.0);
  // The bounds themselves pass the location check.
  vfnQuelle({"[Location]", "-180", "90"});
  EXPECT_TRUE(NVelqor::bfnFindeLocation(quelle));
  EXPECT_DOUBLE_EQ(sOptions.dLongitude, -180.0);
  EXPECT_DOUBLE_EQ(sOptions.dLatitude, 90.0);
  vfnQuelle({"[Location]", "-.5", "1e1"});
  EXPECT_TRUE(NVelqor::bfnFindeLocation(quelle));
  // A section of comments alone returns false and keeps the longitude stored before, -0.5.
  vfnQuelle({"[Location]", "/* c */", "// d"});
  EXPECT_FALSE(NVelqor::bfnFindeLocation(quelle));
  EXPECT_DOUBLE_EQ(sOptions.dLongitude, -0.5);
}

// One failing case: its source, the reader to run, and the exit status expected.
struct SFehlerfall {
  const char* name;
  Zeilen quelle;
  std::function<void(const NBasis::SQuelltext&)> leser;
  int status;
};

// A NUL byte is shown as "\0" and a password entry not at all.
TEST_F(ConfigTest, ANulByteIsShownAndAPasswordIsNot) {
  // Each pattern is a regular expression, so brackets, dots, asterisks and backslashes are
  // escaped.
  const struct {
    Zeilen quelle;
    std::function<void(const NBasis::SQuelltext&)> leser;
    const char* muster;
  } faelle[] = {
      {{"[Output]", "// c", "out.zarvo\0x"s}, [](const NBasis::SQuelltext& q) { NVelqor::stfnOutput(q); },
       "NUL-Zeichen in \\[Output\\]: >out\\.zarvo\\\\0x<"},
      {{"[MailConf]", "a@b", "smtp", "user", "p\0w"s, "5"}, NVelqor::ifnMailConf,
       "NUL-Zeichen in \\[MailConf\\]: >\\*\\*\\*\\*<"},
  };
  // Each row in this process, from the state a fresh one starts the test in.
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.muster);
    TearDown();
    vfnWieImNeuenProzess();
    SetUp();
    vfnQuelle(f.quelle);
    std::string stKonsole;
    // A NUL byte ends the run with status 18, and the message shows the password as "****" instead
    // of its text.
    EXPECT_EQ(ifnStatusImLauf([&] { f.leser(quelle); }, &stKonsole), 18);
    EXPECT_TRUE(bfnEnthaeltMuster(stKonsole, f.muster)) << stKonsole;
  }
}

// The statuses group by fault. The range and number statuses (16 too big, 17 too small, 18 not a
// number or a NUL) are shared by Ports, Performance and FTP. Location uses 38 for a bad or
// out-of-range number and 39 for a missing second one. A trailing blank ("3000 ") or a tab line
// also counts as a bad entry.
TEST_F(ConfigTest, ViolationsAreUserErrors) {
  const std::vector<SFehlerfall> faelle = {
      {"mail: four entries and a blank line", {"[MailConf]", "a", "b", "", "c", "d"}, NVelqor::ifnMailConf, 47},
      {"mail: seven entries", {"[MailConf]", "1", "2", "3", "4", "5", "6", "7"}, NVelqor::ifnMailConf, 47},
      {"rs232: a tab line is an entry", {"[RS232]", "1", "2", "\t", "3", "4", "5"}, NVelqor::ifnRS232Conf, 66},
      {"rs232: four entries", {"[RS232]", "1", "2", "3", "4"}, NVelqor::ifnRS232Conf, 66},
      {"ftp: only comments", {"[FTP]", "// a", "/* b */"}, NVelqor::ifnFTPConf, 78},
      {"ftp: timeout no number", {"[FTP]", "s", "u", "p", "d", "sixty", "3000"}, NVelqor::ifnFTPConf, 18},
      {"ftp: limit no number", {"[FTP]", "s", "u", "p", "d", "60", "3000 "}, NVelqor::ifnFTPConf, 18},
      {"ntp: two entries", {"[NTP]", "1", "0"}, NVelqor::ifnNTPConf, 91},
      {"ntp: present but empty", {"[NTP]", ""}, NVelqor::ifnNTPConf, 91},
      {"ports: too big", {"[Ports]", "1", "70000"}, NVelqor::ifnPortsConf, 16},
      {"ports: beyond int", {"[Ports]", "3000000000"}, NVelqor::ifnPortsConf, 16},
      {"ports: negative", {"[Ports]", "-1"}, NVelqor::ifnPortsConf, 17},
      {"ports: a name", {"[Ports]", "http"}, NVelqor::ifnPortsConf, 18},
      {"ports: five entries", {"[Ports]", "1", "2", "3", "4", "5"}, NVelqor::ifnPortsConf, 107},
      {"performance: second too small", {"[Performance]", "1", "10", "1"}, NVelqor::ifnPerformanceConf, 17},
      {"performance: fourth too big", {"[Performance]", "1", "20", "1", "600000"}, NVelqor::ifnPerformanceConf, 16},
      {"performance: no entries", {"[Performance]", "// c"}, NVelqor::ifnPerformanceConf, 77},
      {"performance: two entries", {"[Performance]", "1", "20"}, NVelqor::ifnPerformanceConf, 77},
      {"performance: five entries", {"[Performance]", "1", "20", "1", "32000", "x"}, NVelqor::ifnPerformanceConf, 77},
      {"performance: not a number", {"[Performance]", "1.5", "20", "1"}, NVelqor::ifnPerformanceConf, 18},
      {"location: leading blank", {"[Location]", " 11.5", "48.1"}, [](const NBasis::SQuelltext& q) { NVelqor::bfnFindeLocation(q); }, 38},
      {"location: comma", {"[Location]", "11,5", "48.1"}, [](const NBasis::SQuelltext& q) { NVelqor::bfnFindeLocation(q); }, 38},
      {"location: one number", {"[Location]", "11.5", "// c"}, [](const NBasis::SQuelltext& q) { NVelqor::bfnFindeLocation(q); }, 39},
      {"location: longitude beyond 180", {"[Location]", "180.5", "48.1"}, [](const NBasis::SQuelltext& q) { NVelqor::bfnFindeLocation(q); }, 38},
      {"location: latitude below -90", {"[Location]", "-180", "-90.01"}, [](const NBasis::SQuelltext& q) { NVelqor::bfnFindeLocation(q); }, 38},
      {"location: too large for a double", {"[Location]", "1e999", "48.1"}, [](const NBasis::SQuelltext& q) { NVelqor::bfnFindeLocation(q); }, 38},
      // A NUL byte in a file name (the system would cut the name there) or
      // in an entry that goes into the object file as it is.
      {"ets export name with a NUL", {"[ETS-ESF]", "e\0x.esf"s}, [](const NBasis::SQuelltext& q) { NVelqor::stfnImportESF(q); }, 18},
      {"table name with a NUL", {"[ShowETSAdresses]", "t\0x"s}, [](const NBasis::SQuelltext& q) { NVelqor::stfnGruppenadressenImport(q); }, 18},
      {"library name with a NUL", {"[MacroLibs]", "a.mac", "\0b.mac"s},
       [](const NBasis::SQuelltext& q) {
         // ifnMakroLibs needs a vector to fill, and this one is thrown away since only the status
         // matters.
         std::vector<std::string> vcLibs;
         NVelqor::ifnMakroLibs(q, vcLibs);
       },
       18},
      {"ftp: a NUL in the password", {"[FTP]", "s", "u", "p\0"s, "d", "60", "3000"}, NVelqor::ifnFTPConf, 18},
  };
  // Each row in this process, from the state a fresh one starts the test in.
  for (const SFehlerfall& f : faelle) {
    SCOPED_TRACE(f.name);
    TearDown();
    vfnWieImNeuenProzess();
    SetUp();
    vfnQuelle(f.quelle);
    // ifnStatusImLauf returns the status with which running the reader ended.
    EXPECT_EQ(ifnStatusImLauf([&] { f.leser(quelle); }), f.status);
  }
}

}  // namespace
