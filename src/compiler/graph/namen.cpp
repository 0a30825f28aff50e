#include "compiler/graph/namen.h"

#include <cstring>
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

std::uint64_t ufnNamensHash(const char* p, std::size_t n) {
  // Eight characters at a time, the length mixed in first.
  std::uint64_t h = 0x9e3779b97f4a7c15ULL ^ n;
  while (n >= 8) {
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    h = ufnMischen(h ^ w);
    p += 8;
    n -= 8;
  }
  std::uint64_t w = 0;
  std::memcpy(&w, p, n);
  return ufnMischen(h ^ w ^ (static_cast<std::uint64_t>(n) << 56));
}

std::size_t CNamenTabelle::umfSlot(const char* p, std::size_t n, std::uint64_t uHash, bool& bGefunden) const {
  bGefunden = false;
  const std::uint32_t uMarke = ufnMarke(uHash);
  const std::size_t uMaske = vcIndex.size() - 1;
  for (std::size_t i = uMarke & uMaske;; i = (i + 1) & uMaske) {
    const std::uint64_t u = vcIndex[i];
    if (u == 0) return i;
    if (static_cast<std::uint32_t>(u >> 32) != uMarke) continue;
    const SEintrag& e = eintraege[static_cast<std::uint32_t>(u) - 1];
    const std::string& st = e.paar.first;
    if (e.uHash == uHash && st.size() == n && std::memcmp(st.data(), p, n) == 0) {
      bGefunden = true;
      return i;
    }
  }
}

CNamenTabelle::value_type* CNamenTabelle::pmfSuche(const char* p, std::size_t n) const {
  if (uAnzahl == 0) return nullptr;
  bool bGefunden = false;
  const std::size_t i = umfSlot(p, n, ufnNamensHash(p, n), bGefunden);
  if (!bGefunden) return nullptr;
  return const_cast<value_type*>(&eintraege[static_cast<std::uint32_t>(vcIndex[i]) - 1].paar);
}

void CNamenTabelle::vmfWachsen() {
  // Powers of two, at most half full: a miss ends after few slots.
  std::vector<std::uint64_t> vcNeu(vcIndex.empty() ? 64 : 2 * vcIndex.size(), 0);
  const std::size_t uMaske = vcNeu.size() - 1;
  for (const std::uint64_t u : vcIndex) {
    if (u == 0) continue;
    std::size_t i = static_cast<std::uint32_t>(u >> 32) & uMaske;
    while (vcNeu[i] != 0) i = (i + 1) & uMaske;
    vcNeu[i] = u;
  }
  vcIndex.swap(vcNeu);
}

std::pair<CNamenTabelle::iterator, bool> CNamenTabelle::emplace(const std::string& st, CObjekt* pObjekt) {
  if (2 * (eintraege.size() + 1) > vcIndex.size()) vmfWachsen();
  const std::uint64_t uHash = ufnNamensHash(st.data(), st.size());
  bool bGefunden = false;
  const std::size_t i = umfSlot(st.data(), st.size(), uHash, bGefunden);
  if (bGefunden) return {&eintraege[static_cast<std::uint32_t>(vcIndex[i]) - 1].paar, false};
  // The slot numbers its entry in 32 bits.
  if (eintraege.size() >= UINT32_MAX - 1) throw std::length_error("CNamenTabelle");
  eintraege.push_back(SEintrag{value_type(st, pObjekt), uHash, false});
  vcIndex[i] = (static_cast<std::uint64_t>(ufnMarke(uHash)) << 32) | eintraege.size();
  ++uAnzahl;
  return {&eintraege.back().paar, true};
}

CObjekt* CNamenTabelle::at(const std::string& st) const {
  const_iterator it = find(st);
  if (it == end()) throw std::out_of_range("CNamenTabelle::at");
  return it->second;
}

std::size_t CNamenTabelle::erase(const std::string& st) {
  if (find(st) == end()) return 0;
  // Rare (never while a program is compiled): the entry stays in the list,
  // marked, and the index is made anew without it.
  std::vector<std::uint64_t> vcAlt;
  vcAlt.swap(vcIndex);
  vcIndex.assign(vcAlt.size(), 0);
  const std::size_t uMaske = vcIndex.size() - 1;
  for (std::size_t k = 0; k < eintraege.size(); ++k) {
    SEintrag& e = eintraege[k];
    if (e.bGeloescht) continue;
    if (e.paar.first == st) {
      e.bGeloescht = true;
      continue;
    }
    std::size_t i = ufnMarke(e.uHash) & uMaske;
    while (vcIndex[i] != 0) i = (i + 1) & uMaske;
    vcIndex[i] = (static_cast<std::uint64_t>(ufnMarke(e.uHash)) << 32) | (k + 1);
  }
  --uAnzahl;
  return 1;
}

void CNamenTabelle::clear() {
  vcIndex.clear();
  eintraege.clear();
  uAnzahl = 0;
}

}  // namespace NVelqor
