// Configuration block of the object file: the controller's settings from the
// command line and the configuration sections, one record per line, written
// between the web block and the first object.
#pragma once

#include <ostream>

namespace NAusgabe {

// Writes the whole configuration block from sOptions to the open object-file
// stream and echoes the four ports on the console. Gives the NTP flag, the
// FTP limits and the [RS232] values their last tests (removing blanks, tabs
// and carriage returns from the stored [RS232] values first); a bad value
// ends the run with its user error, the stream flushed so that the file keeps
// what was written before. Passwords are written to the file only, never to
// the console. Returns 1.
int ifnAusgabeKonfiguration(std::ostream& gAusgabe);

}  // namespace NAusgabe
