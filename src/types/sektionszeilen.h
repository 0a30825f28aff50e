// How the source lines divide into sections, and which lines of a
// configuration section are its entries. The splitter and the section
// readers follow these rules; the source reader follows them as well, to
// tell in its messages which line of a section holds a password.
#pragma once

#include <string>

namespace NVelqor {

// A line that ends every section range: "[", "#addto [" or "-]" at its
// first character.
bool bfnSektionsGrenze(const std::string& stZeile);
// The header stKopf ("[" name "]") at the first character; anything may
// follow.
bool bfnSektionsKopf(const std::string& stZeile, const std::string& stKopf);
// The header of an #addto copy: blanks, "#addto", at least one blank, then
// stKopf; anything may follow.
bool bfnKopieKopf(const std::string& stZeile, const std::string& stKopf);

// The rules by which the section readers pass over lines that are no
// entries. Each looks at the line from its first character; a block comment
// is "/*" up to the first "*/" of the line, a line comment "//" up to its
// end.
//
// Only comments: a block comment, a line comment, or both in this order.
bool bfnGanzKommentar(const std::string& stZeile);
// Only comments, or a blank line: empty, or spaces and tabs only.
bool bfnKommentarOderBlanks(const std::string& stZeile);
// An optional block comment, then an optional line comment, then only
// spaces. A tab, or a blank before a comment, makes the line an entry.
bool bfnKommentarOderLeer(const std::string& stZeile);

}  // namespace NVelqor
