#include "compiler/graph/kompakt.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define VELQOR_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELQOR_ASAN 1
#endif
#endif
#ifdef VELQOR_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace NVelqor {

namespace NListenSpeicher {
namespace {

// Sizes 2, 4, 8, 16, 32 and 64 entries come from the slabs.
constexpr std::size_t kuKlassen = 6;
constexpr std::size_t kuGroesstePlatz = std::size_t{2} << (kuKlassen - 1);
constexpr std::size_t kuSlab = 64 * 1024;

struct SFrei {
  SFrei* pNaechster;
};

// The store lives as long as the process: its slabs stay reachable from
// here, so a list destroyed at any time of the process's end finds it.
struct SSpeicher {
  SFrei* apFrei[kuKlassen] = {};
  char* pFrei = nullptr;      // the unused rest of the newest slab
  std::size_t uRest = 0;
  std::vector<char*> vcSlabs;
};

SSpeicher& rfnSpeicher() {
  static SSpeicher* const pSpeicher = new SSpeicher;
  return *pSpeicher;
}

std::size_t ufnKlasse(std::size_t uPlatz) {
  std::size_t k = 0;
  while ((std::size_t{2} << k) < uPlatz) ++k;
  return k;
}

// A freed block is poisoned for the address sanitizer, so a list that is
// read after it was freed is still caught in the sanitizer build.
void vfnSperren(void* p, std::size_t uBytes) {
#ifdef VELQOR_ASAN
  ASAN_POISON_MEMORY_REGION(p, uBytes);
#else
  (void)p;
  (void)uBytes;
#endif
}

void vfnFreigeben(void* p, std::size_t uBytes) {
#ifdef VELQOR_ASAN
  ASAN_UNPOISON_MEMORY_REGION(p, uBytes);
#else
  (void)p;
  (void)uBytes;
#endif
}

}  // namespace

void* pfnHolen(std::size_t uPlatz, std::size_t uBytes) {
  if (uPlatz > kuGroesstePlatz) return ::operator new(uBytes);
  SSpeicher& s = rfnSpeicher();
  const std::size_t k = ufnKlasse(uPlatz);
  if (SFrei* p = s.apFrei[k]) {
    vfnFreigeben(p, uBytes);
    s.apFrei[k] = p->pNaechster;
    return p;
  }
  if (s.uRest < uBytes) {
    // The rest of the old slab stays unused; it is smaller than a block.
    s.pFrei = static_cast<char*>(::operator new(kuSlab));
    s.vcSlabs.push_back(s.pFrei);
    s.uRest = kuSlab;
    vfnSperren(s.pFrei, kuSlab);
  }
  void* p = s.pFrei;
  vfnFreigeben(p, uBytes);
  s.pFrei += uBytes;
  s.uRest -= uBytes;
  return p;
}

void vfnZurueck(void* p, std::size_t uPlatz, std::size_t uBytes) {
  if (uPlatz > kuGroesstePlatz) {
    ::operator delete(p);
    return;
  }
  SSpeicher& s = rfnSpeicher();
  const std::size_t k = ufnKlasse(uPlatz);
  s.apFrei[k] = ::new (p) SFrei{s.apFrei[k]};
  // The link stays readable for the store; the rest of the block is closed.
  vfnSperren(static_cast<char*>(p) + sizeof(SFrei), uBytes - sizeof(SFrei));
}

}  // namespace NListenSpeicher

CObjektListe& CObjektListe::operator=(const CObjektListe& andere) {
  if (this == &andere) return *this;
  // A block is kept for the new entries; a single entry is simply replaced.
  if (SKopf* pKopf = pmfKopf()) {
    pKopf->uAnzahl = 0;
  } else {
    pFeld = nullptr;
  }
  vmfAnhaengen(andere.begin(), andere.size());
  return *this;
}

CObjektListe& CObjektListe::operator=(CObjektListe&& andere) noexcept {
  if (this == &andere) return *this;
  vmfFreigeben();
  pFeld = andere.pFeld;
  andere.pFeld = nullptr;
  return *this;
}

CObjektListe& CObjektListe::operator=(std::initializer_list<CObjekt*> il) {
  if (SKopf* pKopf = pmfKopf()) {
    pKopf->uAnzahl = 0;
  } else {
    pFeld = nullptr;
  }
  vmfAnhaengen(il.begin(), il.size());
  return *this;
}

CObjektListe& CObjektListe::operator=(const std::vector<CObjekt*>& vc) {
  if (SKopf* pKopf = pmfKopf()) {
    pKopf->uAnzahl = 0;
  } else {
    pFeld = nullptr;
  }
  vmfAnhaengen(vc.data(), vc.size());
  return *this;
}

void CObjektListe::push_back(CObjekt* p) {
  // Through a copy: p may be an entry of this list itself.
  CObjekt* const pKopie = p;
  vmfAnhaengen(&pKopie, 1);
}

void CObjektListe::pop_back() {
  if (SKopf* pKopf = pmfKopf()) {
    --pKopf->uAnzahl;
  } else {
    pFeld = nullptr;
  }
}

CObjekt*& CObjektListe::at(std::size_t i) {
  if (i >= size()) throw std::out_of_range("CObjektListe::at");
  return pfmDaten()[i];
}

CObjekt* CObjektListe::at(std::size_t i) const {
  if (i >= size()) throw std::out_of_range("CObjektListe::at");
  return pfmDaten()[i];
}

CObjektListe::iterator CObjektListe::erase(const_iterator itVon, const_iterator itBis) {
  CObjekt** pVon = pfmDaten() + (itVon - pfmDaten());
  const std::size_t uWeg = static_cast<std::size_t>(itBis - itVon);
  if (uWeg == 0) return pVon;
  SKopf* pKopf = pmfKopf();
  if (pKopf == nullptr) {
    // The one entry goes: the list is empty.
    pFeld = nullptr;
    return nullptr;
  }
  CObjekt** pEnde = end();
  std::memmove(static_cast<void*>(pVon), pVon + uWeg, static_cast<std::size_t>(pEnde - (pVon + uWeg)) * sizeof(CObjekt*));
  pKopf->uAnzahl -= static_cast<std::uint32_t>(uWeg);
  return pVon;
}

void CObjektListe::vmfAnhaengen(const CObjekt* const* p, std::size_t n) {
  if (n == 0) return;
  if (pFeld == nullptr && n == 1 && bfnEinzeln(p[0])) {
    pFeld = const_cast<CObjekt*>(p[0]);
    return;
  }
  const std::size_t uAlt = size();
  vmfPlatz(uAlt + n);
  SKopf* pKopf = pmfKopf();
  std::memcpy(static_cast<void*>(reinterpret_cast<CObjekt**>(pKopf + 1) + uAlt), p, n * sizeof(CObjekt*));
  pKopf->uAnzahl = static_cast<std::uint32_t>(uAlt + n);
}

void CObjektListe::vmfPlatz(std::size_t uMindestens) {
  SKopf* pAlt = pmfKopf();
  const std::size_t uPlatz = pAlt == nullptr ? 0 : pAlt->uPlatz;
  if (pAlt != nullptr && uMindestens <= uPlatz) return;
  // Room for two at least, then doubling as a vector's room does: always a
  // power of two, the sizes of the store.
  std::size_t uNeu = std::max<std::size_t>(2, 2 * uPlatz);
  while (uNeu < uMindestens) uNeu *= 2;
  if (uNeu > UINT32_MAX) throw std::bad_alloc();
  auto* pNeu = static_cast<SKopf*>(NListenSpeicher::pfnHolen(uNeu, sizeof(SKopf) + uNeu * sizeof(CObjekt*)));
  pNeu->uAnzahl = 0;
  pNeu->uPlatz = static_cast<std::uint32_t>(uNeu);
  CObjekt** pNeuDaten = reinterpret_cast<CObjekt**>(pNeu + 1);
  if (pAlt != nullptr) {
    pNeu->uAnzahl = pAlt->uAnzahl;
    std::memcpy(static_cast<void*>(pNeuDaten), pAlt + 1, pAlt->uAnzahl * sizeof(CObjekt*));
    vmfFreigeben();
  } else if (pFeld != nullptr) {
    pNeuDaten[0] = pFeld;
    pNeu->uAnzahl = 1;
  }
  pFeld = reinterpret_cast<CObjekt*>(reinterpret_cast<std::uintptr_t>(pNeu) | kuBlockMarke);
}

void CObjektListe::vmfFreigeben() {
  if (SKopf* pKopf = pmfKopf()) {
    NListenSpeicher::vfnZurueck(pKopf, pKopf->uPlatz, sizeof(SKopf) + pKopf->uPlatz * sizeof(CObjekt*));
  }
  pFeld = nullptr;
}

bool operator==(const CObjektListe& a, const CObjektListe& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

bool operator==(const CObjektListe& a, const std::vector<CObjekt*>& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

const std::string CWertText::kstLeer;

CWertText& CWertText::operator=(const std::string& st) {
  if (st.empty()) {
    pText.reset();
  } else if (pText) {
    *pText = st;
  } else {
    pText = std::make_unique<std::string>(st);
  }
  return *this;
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
