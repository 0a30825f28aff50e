// The position of every object of the ordered vector (NInternals::mpIndex),
// made anew by each pass that reorders the objects: some 65,000 entries in
// a program at the object limit. The entries stand in a list in the order
// they were made (an entry keeps its place for the table's life) and an
// open-addressed index of their numbers, placed by the object's address,
// finds one; no entry costs a call of the heap.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

namespace NVelqor {

class CObjekt;

class CObjektIndex {
 public:
  typedef std::pair<CObjekt* const, int> value_type;
  typedef std::deque<value_type>::iterator iterator;
  typedef std::deque<value_type>::const_iterator const_iterator;

  // The entry of the object, made with the position 0 when missing.
  int& operator[](CObjekt* p);
  iterator find(const CObjekt* p);
  const_iterator find(const CObjekt* p) const;
  iterator begin() { return eintraege.begin(); }
  iterator end() { return eintraege.end(); }
  const_iterator begin() const { return eintraege.begin(); }
  const_iterator end() const { return eintraege.end(); }
  std::size_t size() const { return eintraege.size(); }
  bool empty() const { return eintraege.empty(); }
  std::size_t count(const CObjekt* p) const { return find(p) == end() ? 0 : 1; }
  // Whether the entries are the objects of vc with their places, in that
  // order: what a table filled from vc place by place holds.
  bool bmfWieVektor(const std::vector<CObjekt*>& vc) const;
  // Room for n entries without the index growing.
  void reserve(std::size_t n);
  void clear();

 private:
  // 0: free; else the number of the entry plus one.
  std::vector<std::uint32_t> vcIndex;
  std::deque<value_type> eintraege;

  // The slot of the object, or the free slot where it would go.
  std::size_t umfSlot(const CObjekt* p) const;
  void vmfNeuerIndex(std::size_t uSlots);
};

}  // namespace NVelqor
