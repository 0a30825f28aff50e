// Secrets as messages show them: KNX Secure keys, web passwords and the FTP
// and mail passwords are replaced by "****" wherever a message quotes a
// line that may hold one.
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

// Where a line stands among the lines read before it, as far as secrets go:
// in a section whose rows carry device keys ([KNXDevices] and its copies),
// or in one whose entry of a fixed number holds a password ([MailConf] and
// [FTP] and their copies), with the entries of that section so far.
struct SGeheimLage {
  bool bSchluessel = false;
  // The rule that passes over the lines that are no entries of the
  // password section, or nullptr outside one.
  bool (*pfnKeinEintrag)(const std::string&) = nullptr;
  std::size_t uPasswortEintrag = 0;  // 0-based number of the password's entry
  std::size_t uEintraege = 0;        // entries of the section so far
};

// Takes one line (as the section splitter sees it) past the position: a
// section boundary or copy header sets the section, any other line of a
// password section counts as an entry when its reader takes it as one.
void vfnGeheimLage(const std::string& stZeile, SGeheimLage& lage);

// A text of the reader's messages, made of uZeilen physical lines that
// follow the lines behind lage: every web user's password is "****", in a
// section whose rows carry device keys so is every run of 16 or more hex
// digits, and the whole text is "****" when it may hold the password entry
// of [MailConf] or [FTP]: one line that is that entry, or several lines that
// reach the password's place.
std::string stfnGeheimnisseVerdeckt(const std::string& stText, const SGeheimLage& lage, std::size_t uZeilen = 1);

}  // namespace NVelqor
