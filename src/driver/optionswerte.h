// Reading the values of the command line: the number types of the option
// table and the parser step that keeps negative numbers with the options
// that take several numbers.
#pragma once

#include <boost/any.hpp>
#include <boost/program_options.hpp>
#include <string>
#include <vector>

namespace NDriver {

// A value read as an unsigned number: decimal digits (an optional "+" in
// front) within 32 bits. A minus sign, a fraction, an exponent or a larger
// value is an invalid value (the command-line error).
struct SOhneVorzeichen {
  unsigned uWert = 0;
};

// A value read as a whole number that its option bounds itself: an optional
// sign and decimal digits. A value beyond the int range counts as the int
// bound on its side, so that the option's own clamp or range check decides.
struct SGanzzahl {
  int iWert = 0;
};

// The option library's hook for reading a typed value (found by argument
// lookup); a text that is no such number throws the library's invalid-value
// error.
void validate(boost::any& v, const std::vector<std::string>& vcWerte, SOhneVorzeichen*, int);
void validate(boost::any& v, const std::vector<std::string>& vcWerte, SGanzzahl*, int);

// A parser step run before the library's own at every position of the
// command line: an option that takes several values (in any form the library
// accepts: "--location", "--loc", "--location=v", "-l", "-lv") takes every
// following word that is no option, and also every one that reads as a
// negative number ("-73.9", "-8", "-.5"), which the library would take for an
// option. Returns the option with its values and removes its words from
// vcArgs; returns nothing (and leaves vcArgs) for every other word.
std::vector<boost::program_options::option> vcfnMehrfachWerte(std::vector<std::string>& vcArgs,
                                                              const boost::program_options::options_description& desc);

}  // namespace NDriver
