/*
 * Maps each object pointer to an int position through a linear-probing index of entry numbers over
 * a deque of entries. operator[] grows the index before it probes, so at most half the slots are
 * in use. A rebuild rehashes every entry into a fresh power-of-two index of at least 64 slots. The
 * deque keeps the references that operator[] returns valid while later entries are appended.
 */
#include "compiler/graph/objektindex.h"

#include <stdexcept>

namespace NVelqor {

namespace {

// Objects lie at least 8 bytes apart; the bits above spread over the index.
std::size_t ufnHash(const CObjekt* p) {
  std::uint64_t u = reinterpret_cast<std::uintptr_t>(p) >> 3;
  // The multiplication spreads the address bits upward; the shift and xor fold the high bits back
  // into the low bits that the mask keeps.
  u *= 0x9e3779b97f4a7c15ULL;
  return static_cast<std::size_t>(u ^ (u >> 29));
}

}  // namespace

std::size_t CObjektIndex::umfSlot(const CObjekt* p) const {
  const std::size_t uMaske = vcIndex.size() - 1;
  // The loop always ends: the index is never more than half full, so a free slot exists.
  for (std::size_t i = ufnHash(p) & uMaske;; i = (i + 1) & uMaske) {
    const std::uint32_t u = vcIndex[i];
    if (u == 0 || eintraege[u - 1].first == p) return i;
  }
}

void CObjektIndex::vmfNeuerIndex(std::size_t uSlots) {
  std::size_t uGroesse = 64;
  while (uGroesse < uSlots) uGroesse *= 2;
  vcIndex.assign(uGroesse, 0);
  const std::size_t uMaske = uGroesse - 1;
  for (std::size_t k = 0; k < eintraege.size(); ++k) {
    std::size_t i = ufnHash(eintraege[k].first) & uMaske;
    while (vcIndex[i] != 0) i = (i + 1) & uMaske;
    vcIndex[i] = static_cast<std::uint32_t>(k + 1);
  }
}

void CObjektIndex::reserve(std::size_t n) {
  // At most half full.
  if (2 * n > vcIndex.size()) vmfNeuerIndex(2 * n);
}

int& CObjektIndex::operator[](CObjekt* p) {
  // The index grows first, so the slot found below belongs to the current index.
  if (2 * (eintraege.size() + 1) > vcIndex.size()) vmfNeuerIndex(2 * (eintraege.size() + 1));
  const std::size_t i = umfSlot(p);
  if (vcIndex[i] != 0) return eintraege[vcIndex[i] - 1].second;
  // Keeps the entry number plus one within uint32 and apart from the free marker 0.
  if (eintraege.size() >= UINT32_MAX - 1) throw std::length_error("CObjektIndex");
  eintraege.emplace_back(p, 0);
  vcIndex[i] = static_cast<std::uint32_t>(eintraege.size());
  return eintraege.back().second;
}

CObjektIndex::iterator CObjektIndex::find(const CObjekt* p) {
  if (eintraege.empty()) return end();
  const std::uint32_t u = vcIndex[umfSlot(p)];
  return u == 0 ? end() : eintraege.begin() + static_cast<std::ptrdiff_t>(u - 1);
}

CObjektIndex::const_iterator CObjektIndex::find(const CObjekt* p) const {
  if (eintraege.empty()) return end();
  const std::uint32_t u = vcIndex[umfSlot(p)];
  return u == 0 ? end() : eintraege.begin() + static_cast<std::ptrdiff_t>(u - 1);
}

bool CObjektIndex::bmfWieVektor(const std::vector<CObjekt*>& vc) const {
  if (eintraege.size() != vc.size()) return false;
  std::size_t i = 0;
  for (const value_type& e : eintraege) {
    if (e.first != vc[i] || e.second != static_cast<long long>(i)) return false;
    ++i;
  }
  return true;
}

void CObjektIndex::clear() {
  eintraege.clear();
  vcIndex.clear();
}

}  // namespace NVelqor
