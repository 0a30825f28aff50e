/*
 * Implements the source-text accessors: both appends push to the line and origin vectors together,
 * keeping them parallel, and the three lookups answer a missing key with nullptr, false or 0
 * without inserting it.
 */
#include "base/quelltext.h"

#include <utility>

namespace NBasis {

void SQuelltext::vmfZeile(const std::string& stText, const TUrsprung& ursprung) {
  vcZeilen.push_back(stText);
  vcUrsprung.push_back(ursprung);
}

void SQuelltext::vmfZeile(std::string&& stText, TUrsprung&& ursprung) {
  vcZeilen.push_back(std::move(stText));
  vcUrsprung.push_back(std::move(ursprung));
}

const std::vector<unsigned>* SQuelltext::pvcmfRohLaengen(const std::string& stDatei) const {
  const auto it = mpRohLaengen.find(stDatei);
  return it == mpRohLaengen.end() ? nullptr : &it->second;
}

bool SQuelltext::bmfBereich(const std::string& stSektion, TBereich& bereich) const {
  const auto it = mpBereiche.find(stSektion);
  if (it == mpBereiche.end()) return false;
  // The range is copied out; on false, bereich is left untouched.
  bereich = it->second;
  return true;
}

int SQuelltext::imfKopien(const std::string& stSektion) const {
  const auto it = mpKopien.find(stSektion);
  return it == mpKopien.end() ? 0 : it->second;
}

}  // namespace NBasis
