// The table of variables by name (NInternals::mpVariablen). Every use of a
// name in a statement looks it up, some 100,000 times in a program at the
// object limit: the names stand in a list in the order they were entered,
// and an open-addressed index of 32-bit tags of their hashes finds a name
// with one read of the index and one of the entry. A name
// is looked up by its characters (no string needs to be made for it). The
// characters of the names stand together in large blocks of the table, so
// a name costs its length and no string or heap block of its own (an ETS
// export enters some 65,000 of them).
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace NVelqor {

class CObjekt;

// Hash of a text (the same for the same characters on every run).
std::uint64_t ufnNamensHash(const char* p, std::size_t n);

class CNamenTabelle {
 public:
  CNamenTabelle() = default;
  // A copy holds the names in blocks of its own.
  CNamenTabelle(const CNamenTabelle& andere);
  CNamenTabelle& operator=(const CNamenTabelle& andere);
  CNamenTabelle(CNamenTabelle&&) noexcept = default;
  CNamenTabelle& operator=(CNamenTabelle&&) noexcept = default;

  typedef std::pair<const std::string_view, CObjekt*> value_type;
  typedef std::deque<value_type>::iterator iterator;
  typedef std::deque<value_type>::const_iterator const_iterator;

  iterator find(const std::string& st) { return find(st.data(), st.size()); }
  const_iterator find(const std::string& st) const { return find(st.data(), st.size()); }
  iterator find(const char* p, std::size_t n);
  const_iterator find(const char* p, std::size_t n) const;
  // The entries in the order they were made.
  iterator begin() { return eintraege.begin(); }
  iterator end() { return eintraege.end(); }
  const_iterator begin() const { return eintraege.begin(); }
  const_iterator end() const { return eintraege.end(); }
  std::size_t count(const std::string& st) const { return find(st) == end() ? 0 : 1; }
  std::size_t size() const { return eintraege.size(); }
  bool empty() const { return eintraege.empty(); }
  // Enters the name unless it is entered; the entry and whether it is new.
  // An entry keeps its place (references to it stay valid) while others
  // are entered.
  std::pair<iterator, bool> emplace(const std::string& st, CObjekt* p);
  CObjekt*& operator[](const std::string& st) { return emplace(st, nullptr).first->second; }
  // Throws std::out_of_range for an unknown name, as std::map::at does.
  CObjekt* at(const std::string& st) const;
  // Removes the name; returns 1 when it was entered.
  std::size_t erase(const std::string& st);
  void clear();

 private:
  // A slot: 0 when free, else the number of the entry plus one (low half)
  // and 32 bits of its hash (high half), which also place it.
  std::vector<std::uint64_t> vcIndex;
  std::deque<value_type> eintraege;
  // The characters of the names; the last block has uFrei of them free.
  // A removed name leaves its characters behind (removing is rare).
  std::vector<std::unique_ptr<char[]>> vcZeichen;
  std::size_t uFrei = 0;

  // The name's characters copied into the blocks.
  std::string_view svmfAblegen(const char* p, std::size_t n);

  // The number of the entry with the name, or size() when there is none;
  // uSlot is its slot, or the free slot where it would go.
  std::size_t umfSuche(const char* p, std::size_t n, std::uint64_t uHash, std::size_t& uSlot) const;
  void vmfNeuerIndex(std::size_t uSlots);
};

}  // namespace NVelqor
