// Secrets as messages show them: KNX Secure keys and web passwords are
// replaced by "****" wherever a message quotes a line that may hold one.
#pragma once

#include <cstddef>
#include <string>

namespace NVelqor {

// A text that may hold a key: a run of 16 or more hex digits (a key may be
// all decimal digits). No device address (5 digits) or sequence counter
// below 2^48 (15 digits) is that long.
bool bfnHaeltSchluesselLauf(const std::string& st);

// A [WebServer] line as messages show it, from position uAb on: the password
// of every web user ("user", any letter case, then $name$ and [password],
// blanks allowed between them) is "****"; a password without its "]" runs
// to the end of the line. A rest that starts inside a password begins with
// "****".
std::string stfnWebPasswoerterVerdeckt(const std::string& stZeile, std::size_t uAb = 0);

// Follows the sections while lines are read: a line that opens a section
// (or an "#addto" copy of one) sets bSchluessel to whether that section's
// rows carry device keys ([KNXDevices]); other lines leave it as it is.
void vfnSchluesselSektion(const std::string& stZeile, bool& bSchluessel);

// A source line as the reader's messages quote it: every web user's
// password is "****", and in a section whose rows carry device keys so is
// every run of 16 or more hex digits.
std::string stfnGeheimnisseVerdeckt(const std::string& stZeile, bool bSchluessel);

}  // namespace NVelqor
