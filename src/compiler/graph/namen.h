// The table of variables by name (NInternals::mpVariablen). Every use of a
// name in a statement looks it up, some 100,000 times in a program at the
// object limit: the names stand in a list in the order they were entered,
// each with the hash of its text, and an open-addressed index of 32-bit
// tags finds a name with one read of the index and one of the entry. A name
// is looked up by its characters (no string needs to be made for it).
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace NVelqor {

class CObjekt;

// Hash of a text (the same for the same characters on every run).
std::uint64_t ufnNamensHash(const char* p, std::size_t n);

class CNamenTabelle {
 public:
  typedef std::pair<const std::string, CObjekt*> value_type;
  // An entry, or end() when there is none.
  typedef value_type* iterator;
  typedef const value_type* const_iterator;

  iterator find(const std::string& st) { return pmfSuche(st.data(), st.size()); }
  const_iterator find(const std::string& st) const { return pmfSuche(st.data(), st.size()); }
  iterator find(const char* p, std::size_t n) { return pmfSuche(p, n); }
  iterator end() { return nullptr; }
  const_iterator end() const { return nullptr; }
  std::size_t count(const std::string& st) const { return find(st) == end() ? 0 : 1; }
  std::size_t size() const { return uAnzahl; }
  bool empty() const { return uAnzahl == 0; }
  // Enters the name unless it is entered; the entry and whether it is new.
  std::pair<iterator, bool> emplace(const std::string& st, CObjekt* p);
  CObjekt*& operator[](const std::string& st) { return emplace(st, nullptr).first->second; }
  // Throws std::out_of_range for an unknown name, as std::map::at does.
  CObjekt* at(const std::string& st) const;
  // Removes the name; returns 1 when it was entered.
  std::size_t erase(const std::string& st);
  void clear();

 private:
  struct SEintrag {
    value_type paar;
    std::uint64_t uHash;
    bool bGeloescht;
  };
  // A slot: 0 when free, else the number of the entry plus one (low half)
  // and 32 bits of its hash (high half), which also place it.
  std::vector<std::uint64_t> vcIndex;
  std::deque<SEintrag> eintraege;
  std::size_t uAnzahl = 0;

  value_type* pmfSuche(const char* p, std::size_t n) const;
  // The slot of the name, or of the free slot where it would go.
  std::size_t umfSlot(const char* p, std::size_t n, std::uint64_t uHash, bool& bGefunden) const;
  void vmfWachsen();
};

}  // namespace NVelqor
