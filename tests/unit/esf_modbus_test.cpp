// [ModBusTCP]: Modbus TCP registers bridged to group addresses.
#include "esf_test_helfer.h"

namespace {

using NEsfTest::Anwenderfehler;
using NEsfTest::vfnKonsoleAufFehlerstrom;
using Texte = std::vector<std::string>;

// The two addresses are imported without input objects, then only the first gets one, so
// "Licht-1/2/3" and "Ohne-1/2/6" test the two ways an address name is typed.
class ModBusTcp : public CEsfUmgebung {
 protected:
  void SetUp() override {
    CEsfUmgebung::SetUp();
    Importieren({"A.B.1/2/3\tLicht\tEIS 1 (1 Bit)\tLow", "A.B.1/2/6\tOhne\tEIS 5 (2 Byte)\tLow"}, false);
    // Only "Licht-1/2/3" gets an input object.
    NVelqor::vfnImportEingaenge({vcImport.front()}, vcObjekte);
    for (const char* kst : {"ip = 3232235796u32", "alle = -1s32", "port = 7u08", "faktor = 2.5f32",
                            "y = '1/2/4'u16 + 1u16"})
      Auswerten(kst);
  }
  Texte Lesen(const std::string& stZeile) {
    Quelle({"[ModBusTCP]", stZeile});
    EXPECT_EQ(NVelqor::ifnModBusConf(quelle, vcObjekte), 1);
    // Returns the settings gathered so far; the reader appends to them, so callers clear the
    // vector first.
    return sOptions.vcModBusConf;
  }
};

// Each line yields the five leading fields as text, then the address and two numbers from its
// type. 1/2/3 is 1·2048 + 2·256 + 3 = 2563 = 0x0a03, and 31/7/255 is 63488 + 1792 + 255 = 0xffff.
// u08 gives "2","4", b01 "1","1", f16 "4","5", u16 "2","5".
TEST_F(ModBusTcp, EveryLineGivesEightSettings) {
  struct SFall {
    const char* kstZeile;
    Texte vcWerte;
  };
  const SFall kaFaelle[] = {
      // A literal address, typed by its keyword.
      {"192.168.1.20;1;3;0;1.0;'1/2/3'u08", {"192.168.1.20", "1", "3", "0", "1.0", "0x0a03", "2", "4"}},
      {"192.168.1.20;1;3;0;1.0;'1/2/5'u08", {"192.168.1.20", "1", "3", "0", "1.0", "0x0a05", "2", "4"}},
      {" 192.168.1.20 ; 1 ; 3 ; 0 ; 1.0 ; '1/2/5'u08 ", {"192.168.1.20", "1", "3", "0", "1.0", "0x0a05", "2", "4"}},
      // Separators of every kind, empty fields dropped.
      {"192.168.1.20:1,3#0;;1.0;'1/2/5'U08", {"192.168.1.20", "1", "3", "0", "1.0", "0x0a05", "2", "4"}},
      // Literals keep their suffix and their leading zeros.
      {"010.0.0.1;1u08;007;255;1.0f32;'31/7/255'u08", {"010.0.0.1", "1u08", "007", "255", "1.0f32", "0xffff", "2", "4"}},
      {"1.2.3.4;0;0;0;1e3;'0/0/1'b01", {"1.2.3.4", "0", "0", "0", "1e3", "0x0001", "1", "1"}},
      {"1.2.3.4;0;0;0;.5;'0/0/1'f16", {"1.2.3.4", "0", "0", "0", ".5", "0x0001", "4", "5"}},
      // Declared constants.
      {"ip;port;port;port;faktor;'1/2/5'u08", {"192.168.1.20", "7", "7", "7", "2.5", "0x0a05", "2", "4"}},
      {"alle;1;1;1;1;'1/2/5'u08", {"255.255.255.255", "1", "1", "1", "1", "0x0a05", "2", "4"}},
      // The type of the input object the program reads the address with.
      {"1.2.3.4;0;0;0;1;'1/2/4'u16", {"1.2.3.4", "0", "0", "0", "1", "0x0a04", "2", "5"}},
      // An imported address by its name, typed by its input object ...
      {"1.2.3.4;0;0;0;1;\"Licht-1/2/3\"", {"1.2.3.4", "0", "0", "0", "1", "0x0a03", "1", "1"}},
      // ... or, when the program does not read it, by the export.
      {"1.2.3.4;0;0;0;1;\"Ohne-1/2/6\"", {"1.2.3.4", "0", "0", "0", "1", "0x0a06", "4", "5"}},
  };
  for (const SFall& f : kaFaelle) {
    // Without this clear, one line's eight settings would precede the next line's in the
    // comparison.
    sOptions.vcModBusConf.clear();
    EXPECT_EQ(Lesen(f.kstZeile), f.vcWerte) << f.kstZeile;
  }
}

TEST_F(ModBusTcp, CommentLinesAndAbsentSectionsGiveNothing) {
  // All of these lines are blank or comments only and add no setting.
  Quelle({"[ModBusTCP]", "", "   ", "// note", "/* note */", "/* a */// b", "/* note */   "});
  EXPECT_EQ(NVelqor::ifnModBusConf(quelle, vcObjekte), 1);
  // A source without the section also returns 1 and adds nothing.
  Quelle({"[Zarvo]", "x = 1"});
  EXPECT_EQ(NVelqor::ifnModBusConf(quelle, vcObjekte), 1);
  EXPECT_TRUE(sOptions.vcModBusConf.empty());
}

TEST_F(ModBusTcp, FaultsNameTheFieldOrTheLine) {
  const std::string stIp = "IP Adresse in der Syntax NNN.NNN.NNN.NNN (NNN=0..255) oder als definierte Variable erwartet";
  const std::string stByte = "Wertvorgabe 0..255[u08] oder definierte Variable erwartet";
  const std::string stReal = "Wertvorgabe Fliesskommazahl[f32] oder definierte Variable erwartet";
  const std::string stAdresse = "EIB-Adresse fehlerhaft in ";
  const std::string stTyp = "EIB-Adresse mit fehlerhaftem Datentyp in ";
  const std::string stOrt = "< in [ModBusTCP]";
  // A valid remainder, so only the first field can fail.
  const std::string stRest = ";1;3;0;1.0;'1/2/3'u08";
  struct SFall {
    std::string stZeile;
    int iNummer;
    std::string stMeldung;
  };
  // In the ";;" row the first field is empty and is shown as "><"; the substr drops the "<" that
  // stOrt would add a second time.
  const SFall kaFaelle[] = {
      {"192.168.1.256" + stRest, 108, stIp + " >192.168.1.256" + stOrt},
      {"192.168.1" + stRest, 108, stIp + " >192.168.1" + stOrt},
      {"192.168.1.1.1" + stRest, 108, stIp + " >192.168.1.1.1" + stOrt},
      {"  // note", 108, stIp + " >// note" + stOrt},
      {";;", 108, stIp + " ><" + stOrt.substr(1)},
      {"1.2.3.4;256;3;0;1.0;'1/2/3'u08", 109, stByte + " >256" + stOrt},
      {"1.2.3.4;+5;3;0;1.0;'1/2/3'u08", 109, stByte + " >+5" + stOrt},
      {"1.2.3.4;1;-1;0;1.0;'1/2/3'u08", 109, stByte + " >-1" + stOrt},
      {"1.2.3.4;1;3;0;x;'1/2/3'u08", 110, stReal + " >x" + stOrt},
      // The address field: its form, its address, its type.
      {"1.2.3.4;1;3;0;1.0;'1/2/3'u-8", 111, "\n  Eib-Adresse erwartet: >1.2.3.4;1;3;0;1.0;'1/2/3'u-8<"},
      {"1.2.3.4;1;3;0;1.0;\"a\"b\"", 111, "\n  Eib-Adresse erwartet: >1.2.3.4;1;3;0;1.0;\"a\"b\"<"},
      {"1.2.3.4;1;3;0;1.0;1/2/3", 111, "\n  Eib-Adresse erwartet: >1.2.3.4;1;3;0;1.0;1/2/3<"},
      {"1.2.3.4;1;3;0;1.0;'10/20'u08", 112, stAdresse + " >'10/20'u08" + stOrt},
      {"1.2.3.4;1;3;0;1.0;'1/2'u08", 112, stAdresse + " >'1/2'u08" + stOrt},
      {"1.2.3.4;1;3;0;1.0;'32/0/0'u08", 112, stAdresse + " >'32/0/0'u08" + stOrt},
      {"1.2.3.4;1;3;0;1.0;'1/2/3/4'u08", 112, stAdresse + " >'1/2/3/4'u08" + stOrt},
      {"1.2.3.4;1;3;0;1.0;\"Nie-1/2/3\"", 112, stAdresse + " >\"Nie-1/2/3\"" + stOrt},
      {"1.2.3.4;1;3;0;1.0;'1/2/5'x99", 112, stTyp + " >'1/2/5'x99" + stOrt},
      {"1.2.3.4;1;3;0;1.0;'1/2/5'", 112, stTyp + " >'1/2/5'" + stOrt},
      // Lines of more or fewer than six fields.
      {"1.2.3.4;1;3;0;1.0", 111, "Falsches Format: Es müssen exakt 6 definiert werden in [ModBusTCP]: >1.2.3.4;1;3;0;1.0<"},
      {"1.2.3.4;1;3;0;1.0;'1/2/3'u08;x", 111,
       "Falsches Format: Es müssen exakt 6 definiert werden in [ModBusTCP]: >1.2.3.4;1;3;0;1.0;'1/2/3'u08;x<"},
      // ':' separates fields: a port moves the later fields on.
      {"192.168.1.20:502;1;3;0;1.0;'1/2/3'u08", 109, stByte + " >502" + stOrt},
  };
  // NeuBeginnen per row, since each row ends the run and must start from fresh tables.
  for (const SFall& f : kaFaelle) {
    SCOPED_TRACE(f.stZeile);
    NeuBeginnen();
    std::string stKonsole;
    EXPECT_EQ(ifnStatusImLauf([&] { Lesen(f.stZeile); }, &stKonsole), f.iNummer);
    EXPECT_TRUE(bfnEnthaeltMuster(stKonsole, Anwenderfehler(f.stMeldung, f.iNummer))) << stKonsole;
  }
}

// Values of declared constants that do not fit the field.
TEST_F(ModBusTcp, ConstantsOutOfRangeNameTheLine) {
  // Written into the constant tables directly, past any declaration check: a u08 constant of value
  // 300 and an x32 constant that is no number.
  NInternals::mpKonstanteU08["gross"] = "300";
  NInternals::mpKonstanteX32["kaputt"] = "12x";
  const std::string stZeile1 = "1.2.3.4;gross;0;0;1;'1/2/3'u08";
  // The u08 constant in a byte field is refused by its value's range [0:255] with error 16, and
  // the message names the constant, not its value.
  EXPECT_EXIT((vfnKonsoleAufFehlerstrom(), Lesen(stZeile1)), ::testing::ExitedWithCode(16),
              Anwenderfehler("Vorgabewert zu groß für gegebenen Datentyp [0:255] >gross< in [ModBusTCP]: >" + stZeile1 +
                                 "<",
                             16));
  const std::string stZeile2 = "kaputt;0;0;0;1;'1/2/3'u08";
  // An x32 constant in the IP field is refused with 108, its name shown.
  EXPECT_EXIT((vfnKonsoleAufFehlerstrom(), Lesen(stZeile2)), ::testing::ExitedWithCode(108),
              Anwenderfehler("IP Adresse in der Syntax NNN.NNN.NNN.NNN (NNN=0..255) oder als definierte Variable "
                             "erwartet >kaputt< in [ModBusTCP]: >" +
                                 stZeile2 + "<",
                             108));
}

TEST_F(ModBusTcp, EnglishMessages) {
  struct SFall {
    const char* kstZeile;
    int iNummer;
    std::string stMeldung;
  };
  const SFall kaFaelle[] = {
      {"1.2.3.4;1;3;0;1.0;'1/2/3'u-8", 111, "\n  EIB address expected: >1.2.3.4;1;3;0;1.0;'1/2/3'u-8<\n EC:111"},
      {"1.2.3.4;1;3;0;1.0", 111,
       "Wrong format: 6 properties must be defined (exactly) in [ModBusTCP]: >1.2.3.4;1;3;0;1.0<\n EC:111"},
      {"1.2.3.4;1;3;0;1.0;'1/2'u08", 112, "Syntax EIB-Address is not correct >'1/2'u08< in [ModBusTCP]\n EC:112"},
  };
  for (const SFall& f : kaFaelle) {
    SCOPED_TRACE(f.kstZeile);
    NeuBeginnen();
    // Built after NeuBeginnen, so the language is switched on the fresh set-up and goes back when
    // the row's scope ends.
    NEsfTest::CEnglisch cEnglisch;
    std::string stKonsole;
    EXPECT_EQ(ifnStatusImLauf([&] { Lesen(f.kstZeile); }, &stKonsole), f.iNummer);
    // Only the message text with its code is matched here, not the German frame.
    EXPECT_TRUE(bfnEnthaeltMuster(stKonsole, NEsfTest::stfnWoertlich(f.stMeldung))) << stKonsole;
  }
}

}  // namespace
