// Readers of the configuration sections: each reads the range of its own
// section in the source text (as the last split left it) into a name or into sOptions. An
// absent section changes nothing; every violation is a user error.
#pragma once

#include <string>

#include "base/quelltext.h"
#include "types/sektionszeilen.h"

namespace NVelqor {

// The readers of a file name refuse a name with a NUL byte, and so do
// [MailConf] and [FTP] every entry with one (user error 18, vfnOhneNul).

// First line of [ETS-ESF] that does not begin with a comment; "" when none.
std::string stfnImportESF(const NBasis::SQuelltext& quelle);
// First line of [ShowETSAdresses] that does not begin with "//"; "" when
// none, when it is empty or when it looks like a section header "[...]".
std::string stfnGruppenadressenImport(const NBasis::SQuelltext& quelle);
// First line of [Output] that does not begin with a comment; "" when none.
std::string stfnOutput(const NBasis::SQuelltext& quelle);

// [MailConf]: exactly five entries (comment lines and lines of spaces and
// tabs are none), else user error 47. Appends to SOptions::vcMailConf.
// Returns 1.
int ifnMailConf(const NBasis::SQuelltext& quelle);
// [RS232]: exactly five entries, else user error 66. Returns 1.
int ifnRS232Conf(const NBasis::SQuelltext& quelle);
// [Performance]: three or four numbers within their position's range
// (16/17 out of range, 18 not a number, 77 wrong count); replaces
// SOptions::vcPerformance and appends "95000". Returns 1.
int ifnPerformanceConf(const NBasis::SQuelltext& quelle);
// [FTP]: exactly six entries (78), the fifth and sixth numbers (18). Returns 1.
int ifnFTPConf(const NBasis::SQuelltext& quelle);
// [Ports]: up to four port numbers (107 for a fifth, 16/17 out of the u16
// range, 18 not a number), stored by position. Returns 1.
int ifnPortsConf(const NBasis::SQuelltext& quelle);
// [NTP]: exactly one entry, else user error 91. Returns 1.
int ifnNTPConf(const NBasis::SQuelltext& quelle);
// [Location]: longitude and latitude as two numbers (38 not a number or
// outside the location check, 39 only one). True when both were read; false
// without section or numbers.
bool bfnFindeLocation(const NBasis::SQuelltext& quelle);

// The location check, for [Location] and --location alike: a longitude is a
// finite number within -180..180 degrees, a latitude one within -90..90.
bool bfnLaengengradGueltig(double dWert);
bool bfnBreitengradGueltig(double dWert);

}  // namespace NVelqor
