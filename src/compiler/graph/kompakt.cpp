#include "compiler/graph/kompakt.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace NVelqor {

CObjektListe& CObjektListe::operator=(const CObjektListe& andere) {
  if (this == &andere) return *this;
  if (pBlock != nullptr) pBlock->uAnzahl = 0;
  vmfAnhaengen(andere.begin(), andere.size());
  return *this;
}

CObjektListe& CObjektListe::operator=(CObjektListe&& andere) noexcept {
  if (this == &andere) return *this;
  vmfFreigeben();
  pBlock = andere.pBlock;
  andere.pBlock = nullptr;
  return *this;
}

CObjektListe& CObjektListe::operator=(std::initializer_list<CObjekt*> il) {
  if (pBlock != nullptr) pBlock->uAnzahl = 0;
  vmfAnhaengen(il.begin(), il.size());
  return *this;
}

void CObjektListe::push_back(CObjekt* p) {
  // Through a copy: p may be an entry of this list itself.
  CObjekt* const pKopie = p;
  vmfAnhaengen(&pKopie, 1);
}

void CObjektListe::vmfAnhaengen(const CObjekt* const* p, std::size_t n) {
  if (n == 0) return;
  const std::size_t uAlt = size();
  vmfPlatz(uAlt + n);
  std::memcpy(static_cast<void*>(pfmDaten() + uAlt), p, n * sizeof(CObjekt*));
  pBlock->uAnzahl = static_cast<std::uint32_t>(uAlt + n);
}

void CObjektListe::vmfPlatz(std::size_t uMindestens) {
  const std::size_t uPlatz = pBlock == nullptr ? 0 : pBlock->uPlatz;
  if (uMindestens <= uPlatz) return;
  // Two entries fill the smallest block the heap hands out anyway; then
  // the room doubles, as a vector's does.
  const std::size_t uNeu = std::max<std::size_t>({uMindestens, 2, 2 * uPlatz});
  if (uNeu > UINT32_MAX) throw std::bad_alloc();
  auto* pNeu = static_cast<SKopf*>(::operator new(sizeof(SKopf) + uNeu * sizeof(CObjekt*)));
  pNeu->uAnzahl = 0;
  pNeu->uPlatz = static_cast<std::uint32_t>(uNeu);
  if (pBlock != nullptr) {
    pNeu->uAnzahl = pBlock->uAnzahl;
    std::memcpy(static_cast<void*>(pNeu + 1), pBlock + 1, pBlock->uAnzahl * sizeof(CObjekt*));
    ::operator delete(pBlock);
  }
  pBlock = pNeu;
}

void CObjektListe::vmfFreigeben() {
  ::operator delete(pBlock);
  pBlock = nullptr;
}

bool operator==(const CObjektListe& a, const CObjektListe& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

bool operator==(const CObjektListe& a, const std::vector<CObjekt*>& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

CEigenschaften& CEigenschaften::operator=(const CEigenschaften& andere) {
  if (this != &andere) pMap = andere.pMap ? std::make_unique<TMap>(*andere.pMap) : nullptr;
  return *this;
}

std::string& CEigenschaften::operator[](const std::string& st) {
  if (!pMap) pMap = std::make_unique<TMap>();
  return (*pMap)[st];
}

const CEigenschaften::TMap& CEigenschaften::krmfMap() const {
  static const TMap kmpLeer;
  return pMap ? *pMap : kmpLeer;
}

CEigenschaften::TMap& CEigenschaften::rmfMap() {
  static TMap mpLeer;
  return pMap ? *pMap : mpLeer;
}

}  // namespace NVelqor
