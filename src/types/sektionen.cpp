// Data and loader of the section-name, ESF-column and value-range tables.
#include "types/sektionen.h"

#include <iterator>

namespace NInternals {

std::vector<std::string> vcSektionen;
std::vector<std::string> vcEIBEigenschaften;
std::map<std::string, NEibHelfer::SWerte> mpDatenbereich;

namespace {

// In position order (ESektion).
const char* const kaSektionen[] = {
    "ETS-ESF",  "ShowETSAdresses", "Zarvo",   "Output", "Location", "Macros",
    "MacroLibs", "MailConf",       "WebServer", "RS232", "Performance", "FTP",
    "InitGA",   "NTP",             "Ports",   "ModBusTCP", "KNXDevices",
};

// In column order (EEibEigenschaft). The last name lacks an "a" and is used
// exactly so, kept on purpose: stored property maps are keyed by it.
const char* const kaEibEigenschaften[] = {
    "Hauptgruppe", "Mittelgruppe", "Adresse", "Name", "Typ", "Prio", "Schlüssel", "SichereGeräteKommuniktion",
};

struct SBereichZeile {
  const char* pcTyp;
  const char* pcMin;
  const char* pcMax;
};

// The signed minima are symmetric to the maxima on purpose; u40, u48 and
// u54 end at the largest number of their bit width.
const SBereichZeile kaDatenbereich[] = {
    {"%", "0", "100"},
    {"phy", "0", "1"},
    {"b01", "0", "1"},
    {"b02", "0", "3"},
    {"b04", "0", "15"},
    {"u08", "0", "255"},
    {"u24", "0", "16777215"},
    {"u40", "0", "1099511627775"},
    {"u48", "0", "281474976710655"},
    {"u54", "0", "18014398509481983"},
    {"s08", "-127", "127"},
    {"u16", "0", "65535"},
    {"s16", "-32767", "32767"},
    {"u32", "0", "4294967295"},
    {"s32", "-2147483647", "2147483647"},
    {"u64", "0", "18446744073709551615"},
    {"s64", "-9223372036854775807", "9223372036854775807"},
    {"f16", "-670760.0", "670760.0"},
    {"f32", "-3.40282e+38", "3.40282e+38"},
    {"t24", "0", "1"},
    {"d24", "0", "1"},
    {"y64", "0", "1"},
    {"c14", "0", "14"},
    {"c1400", "0", "1400"},
    {"cxx", "0", "65534"},
};

struct STabellen {
  STabellen() {
    vcSektionen.assign(std::begin(kaSektionen), std::end(kaSektionen));
    vcEIBEigenschaften.assign(std::begin(kaEibEigenschaften), std::end(kaEibEigenschaften));
    for (const SBereichZeile& z : kaDatenbereich) mpDatenbereich[z.pcTyp] = NEibHelfer::SWerte{z.pcMin, z.pcMax};
  }
};

}  // namespace

void vfnInitSektionen() { static const STabellen sTabellen; }

}  // namespace NInternals
