#include "compiler/graph/namen.h"

#include <cstring>
#include <memory>
#include <string>
#include <stdexcept>

namespace NVelqor {

namespace {

std::uint64_t ufnMischen(std::uint64_t h) {
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdULL;
  h ^= h >> 33;
  h *= 0xc4ceb9fe1a85ec53ULL;
  h ^= h >> 33;
  return h;
}

std::uint32_t ufnMarke(std::uint64_t uHash) { return static_cast<std::uint32_t>(uHash >> 32); }

}  // namespace

namespace {

// Up to eight characters as one number; reads of fixed width only (two of
// them overlap when the characters are fewer than their sum).
std::uint64_t ufnRest(const char* p, std::size_t n) {
  if (n >= 4) {
    std::uint32_t a, b;
    std::memcpy(&a, p, 4);
    std::memcpy(&b, p + n - 4, 4);
    return (static_cast<std::uint64_t>(b) << 32) | a;
  }
  if (n == 0) return 0;
  // One to three characters: the first, the middle and the last.
  return static_cast<unsigned char>(p[0]) | (static_cast<std::uint64_t>(static_cast<unsigned char>(p[n / 2])) << 8) |
         (static_cast<std::uint64_t>(static_cast<unsigned char>(p[n - 1])) << 16);
}

}  // namespace

std::uint64_t ufnNamensHash(const char* p, std::size_t n) {
  // Eight characters at a time, the length mixed in first; the last up to
  // eight characters in one read.
  std::uint64_t h = 0x9e3779b97f4a7c15ULL ^ n;
  const std::size_t uLaenge = n;
  while (n > 8) {
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    h = ufnMischen(h ^ w);
    p += 8;
    n -= 8;
  }
  return ufnMischen(h ^ ufnRest(p, n) ^ (static_cast<std::uint64_t>(uLaenge) << 56));
}

std::size_t CNamenTabelle::umfSuche(const char* p, std::size_t n, std::uint64_t uHash, std::size_t& uSlot) const {
  const std::uint32_t uMarke = ufnMarke(uHash);
  const std::size_t uMaske = vcIndex.size() - 1;
  for (std::size_t i = uMarke & uMaske;; i = (i + 1) & uMaske) {
    const std::uint64_t u = vcIndex[i];
    if (u == 0) {
      uSlot = i;
      return eintraege.size();
    }
    if (static_cast<std::uint32_t>(u >> 32) != uMarke) continue;
    const std::size_t k = static_cast<std::uint32_t>(u) - 1;
    const std::string_view sv = eintraege[k].first;
    if (sv.size() == n && (n == 0 || std::memcmp(sv.data(), p, n) == 0)) {
      uSlot = i;
      return k;
    }
  }
}

CNamenTabelle::iterator CNamenTabelle::find(const char* p, std::size_t n) {
  if (eintraege.empty()) return end();
  std::size_t uSlot = 0;
  return begin() + static_cast<std::ptrdiff_t>(umfSuche(p, n, ufnNamensHash(p, n), uSlot));
}

CNamenTabelle::const_iterator CNamenTabelle::find(const char* p, std::size_t n) const {
  if (eintraege.empty()) return end();
  std::size_t uSlot = 0;
  return begin() + static_cast<std::ptrdiff_t>(umfSuche(p, n, ufnNamensHash(p, n), uSlot));
}

void CNamenTabelle::vmfNeuerIndex(std::size_t uSlots) {
  // Powers of two, at most half full: a miss ends after few slots.
  std::size_t uGroesse = 64;
  while (uGroesse < uSlots) uGroesse *= 2;
  vcIndex.assign(uGroesse, 0);
  const std::size_t uMaske = uGroesse - 1;
  // The hashes are computed again from the names (no room is kept for
  // them): the index doubles, so each name is hashed a few times at most.
  for (std::size_t k = 0; k < eintraege.size(); ++k) {
    const std::string_view sv = eintraege[k].first;
    const std::uint32_t uMarke = ufnMarke(ufnNamensHash(sv.data(), sv.size()));
    std::size_t i = uMarke & uMaske;
    while (vcIndex[i] != 0) i = (i + 1) & uMaske;
    vcIndex[i] = (static_cast<std::uint64_t>(uMarke) << 32) | (k + 1);
  }
}

std::pair<CNamenTabelle::iterator, bool> CNamenTabelle::emplace(const std::string& st, CObjekt* pObjekt) {
  if (2 * (eintraege.size() + 1) > vcIndex.size()) vmfNeuerIndex(2 * (eintraege.size() + 1));
  const std::uint64_t uHash = ufnNamensHash(st.data(), st.size());
  std::size_t uSlot = 0;
  const std::size_t k = umfSuche(st.data(), st.size(), uHash, uSlot);
  if (k < eintraege.size()) return {begin() + static_cast<std::ptrdiff_t>(k), false};
  // The slot numbers its entry in 32 bits.
  if (eintraege.size() >= UINT32_MAX - 1) throw std::length_error("CNamenTabelle");
  eintraege.emplace_back(svmfAblegen(st.data(), st.size()), pObjekt);
  vcIndex[uSlot] = (static_cast<std::uint64_t>(ufnMarke(uHash)) << 32) | eintraege.size();
  return {end() - 1, true};
}

CObjekt* CNamenTabelle::at(const std::string& st) const {
  const const_iterator it = find(st);
  if (it == end()) throw std::out_of_range("CNamenTabelle::at");
  return it->second;
}

std::size_t CNamenTabelle::erase(const std::string& st) {
  const iterator it = find(st);
  if (it == end()) return 0;
  // Rare (never while a program is compiled): the entry leaves the list and
  // the index is made anew.
  const std::size_t k = static_cast<std::size_t>(it - begin());
  std::deque<value_type> neu;
  for (std::size_t i = 0; i < eintraege.size(); ++i)
    if (i != k) neu.emplace_back(eintraege[i].first, eintraege[i].second);  // the characters stay where they are
  eintraege.swap(neu);
  vmfNeuerIndex(vcIndex.size());
  return 1;
}

void CNamenTabelle::clear() {
  vcIndex.clear();
  eintraege.clear();
  vcZeichen.clear();
  uFrei = 0;
}

std::string_view CNamenTabelle::svmfAblegen(const char* p, std::size_t n) {
  constexpr std::size_t kuBlock = 64 * 1024;
  if (n == 0) return std::string_view();
  char* pZiel = nullptr;
  if (n <= uFrei) {
    pZiel = vcZeichen.back().get() + (kuBlock - uFrei);
    uFrei -= n;
  } else if (n > kuBlock / 2) {
    // A long name gets a block of its own, placed before the block being
    // filled, which stays the last.
    auto pBlock = std::make_unique<char[]>(n);
    pZiel = pBlock.get();
    vcZeichen.insert(vcZeichen.empty() ? vcZeichen.end() : vcZeichen.end() - 1, std::move(pBlock));
  } else {
    vcZeichen.push_back(std::make_unique<char[]>(kuBlock));
    pZiel = vcZeichen.back().get();
    uFrei = kuBlock - n;
  }
  std::memcpy(pZiel, p, n);
  return std::string_view(pZiel, n);
}

CNamenTabelle::CNamenTabelle(const CNamenTabelle& andere) {
  for (const value_type& e : andere.eintraege) emplace(std::string(e.first), e.second);
}

CNamenTabelle& CNamenTabelle::operator=(const CNamenTabelle& andere) {
  if (this != &andere) {
    CNamenTabelle kopie(andere);
    *this = std::move(kopie);
  }
  return *this;
}

}  // namespace NVelqor
