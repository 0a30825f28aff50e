/*
 * Implements two compact containers of the object graph and the store behind the first.
 * CObjektListe keeps its entries in one pointer field: null when empty, the object itself for a
 * single entry that bfnEinzeln accepts, or a tagged pointer to a block holding count and room
 * followed by the entries. Blocks with room up to 64 come from NListenSpeicher's size classes and
 * free lists, larger ones from operator new. CWertText keeps a non-empty string on the heap and
 * nothing for an empty one. CEigenschaften packs a record's columns into one block (presence mask,
 * width of the end offsets, one end per column, then all characters), which every change rebuilds
 * through vmfBauen.
 */
#include "compiler/graph/kompakt.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <ostream>
#include <stdexcept>
#include <utility>
#include <vector>

#include "types/sektionen.h"

#if defined(__SANITIZE_ADDRESS__)
// Set under either compiler's address-sanitizer test, so the poisoning calls are compiled only
// into a sanitizer build.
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
// 2 << 5 = 64, the largest room served from the slabs.
constexpr std::size_t kuGroesstePlatz = std::size_t{2} << (kuKlassen - 1);
constexpr std::size_t kuSlab = 64 * 1024;

// A freed block's first bytes hold the link to the next free block of its class.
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

// The smallest k with 2 << k at least uPlatz: 2 gives 0, 3 and 4 give 1, 64 gives 5.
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

// pmfPlatz asks with a power-of-two room and the bytes that follow from it, so each block on a
// class's free list has exactly the bytes the next request of that class needs.
void* pfnHolen(std::size_t uPlatz, std::size_t uBytes) {
  if (uPlatz > kuGroesstePlatz) return ::operator new(uBytes);
  SSpeicher& s = rfnSpeicher();
  const std::size_t k = ufnKlasse(uPlatz);
  if (SFrei* p = s.apFrei[k]) {
    // The whole block is opened for the sanitizer before it is handed out.
    vfnFreigeben(p, uBytes);
    s.apFrei[k] = p->pNaechster;
    return p;
  }
  if (s.uRest < uBytes) {
    // The rest of the old slab stays unused; it is smaller than a block.
    s.pFrei = static_cast<char*>(::operator new(kuSlab));
    s.vcSlabs.push_back(s.pFrei);
    s.uRest = kuSlab;
    // The whole new slab is closed at once; each block is opened only as it is cut off.
    vfnSperren(s.pFrei, kuSlab);
  }
  void* p = s.pFrei;
  vfnFreigeben(p, uBytes);
  // Blocks are cut from the front of the slab one after another.
  s.pFrei += uBytes;
  s.uRest -= uBytes;
  return p;
}

// uPlatz must be the room the block was got with: it picks the class, or operator delete above the
// largest class.
void vfnZurueck(void* p, std::size_t uPlatz, std::size_t uBytes) {
  if (uPlatz > kuGroesstePlatz) {
    ::operator delete(p);
    return;
  }
  SSpeicher& s = rfnSpeicher();
  const std::size_t k = ufnKlasse(uPlatz);
  // The link is built in the block's first bytes and the block becomes the head of its class's
  // list.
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
  // Appending reuses a block that has room enough; when the list was single or empty, a single
  // entry may again be stored directly.
  vmfAnhaengen(andere.begin(), andere.size());
  return *this;
}

CObjektListe& CObjektListe::operator=(CObjektListe&& andere) noexcept {
  if (this == &andere) return *this;
  // The old block goes back to the store; the other list is left empty and owns nothing.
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
  // pmfPlatz may return the old block to the store before the new entry is copied, which would
  // leave p pointing into freed memory.
  vmfAnhaengen(&pKopie, 1);
}

void CObjektListe::pop_back() {
  // A block keeps its room; a single entry is simply cleared.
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
  // Turns the const iterator into a writable pointer by its offset from the data.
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
  // The tail moves down over the removed range; memmove because the ranges overlap. Example:
  // erasing b and c from [a, b, c, d] leaves [a, d] with count 2.
  std::memmove(static_cast<void*>(pVon), pVon + uWeg, static_cast<std::size_t>(pEnde - (pVon + uWeg)) * sizeof(CObjekt*));
  pKopf->uAnzahl -= static_cast<std::uint32_t>(uWeg);
  return pVon;
}

void CObjektListe::vmfAnhaengen(const CObjekt* const* p, std::size_t n) {
  if (n == 0) return;
  // An entry is stored directly only in an empty list and only when bfnEinzeln accepts it; every
  // other case goes into a block.
  if (pFeld == nullptr && n == 1 && bfnEinzeln(p[0])) {
    pFeld = const_cast<CObjekt*>(p[0]);
    return;
  }
  const std::size_t uAlt = size();
  SKopf* pKopf = pmfPlatz(uAlt + n);
  std::memcpy(static_cast<void*>(pfnEintraege(pKopf) + uAlt), p, n * sizeof(CObjekt*));
  pKopf->uAnzahl = static_cast<std::uint32_t>(uAlt + n);
}

// Room examples: a single entry plus one gives room 0, so 2, with the single entry moved to the
// front; room 2 needing 3 gives 4; room 64 needing 65 gives 128, taken from operator new.
CObjektListe::SKopf* CObjektListe::pmfPlatz(std::size_t uMindestens) {
  SKopf* pAlt = pmfKopf();
  const std::size_t uPlatz = pAlt == nullptr ? 0 : pAlt->uPlatz;
  if (pAlt != nullptr && uMindestens <= uPlatz) return pAlt;
  // Room for two at least, then doubling as a vector's room does: always a
  // power of two, the sizes of the store.
  std::size_t uNeu = std::max<std::size_t>(2, 2 * uPlatz);
  while (uNeu < uMindestens) uNeu *= 2;
  if (uNeu > UINT32_MAX) throw std::bad_alloc();
  auto* pNeu = static_cast<SKopf*>(NListenSpeicher::pfnHolen(uNeu, sizeof(SKopf) + uNeu * sizeof(CObjekt*)));
  pNeu->uAnzahl = 0;
  pNeu->uPlatz = static_cast<std::uint32_t>(uNeu);
  CObjekt** pNeuDaten = pfnEintraege(pNeu);
  if (pAlt != nullptr) {
    pNeu->uAnzahl = pAlt->uAnzahl;
    std::memcpy(static_cast<void*>(pNeuDaten), pfnEintraege(pAlt), pAlt->uAnzahl * sizeof(CObjekt*));
    // The old block goes back to the store only after its entries are copied.
    vmfFreigeben();
  } else if (pFeld != nullptr) {
    pNeuDaten[0] = pFeld;
    pNeu->uAnzahl = 1;
  }
  // The tag bit tells a block pointer from a single object stored directly.
  pFeld = reinterpret_cast<CObjekt*>(reinterpret_cast<std::uintptr_t>(pNeu) | kuBlockMarke);
  return pNeu;
}

void CObjektListe::vmfFreigeben() {
  if (SKopf* pKopf = pmfKopf()) {
    // The room gives both the class and the byte count, the same values pmfPlatz asked with.
    NListenSpeicher::vfnZurueck(pKopf, pKopf->uPlatz, sizeof(SKopf) + pKopf->uPlatz * sizeof(CObjekt*));
  }
  pFeld = nullptr;
}

bool operator==(const CObjektListe& a, const CObjektListe& b) {
  // Compares the pointers in order, not the objects they point to.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

bool operator==(const CObjektListe& a, const std::vector<CObjekt*>& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

// The class's one empty string, defined here.
const std::string CWertText::kstLeer;

CWertText& CWertText::operator=(const std::string& st) {
  // An empty value frees the string, so it costs no allocation; a present string is overwritten in
  // place.
  if (st.empty()) {
    pText.reset();
  } else if (pText) {
    *pText = st;
  } else {
    pText = std::make_unique<std::string>(st);
  }
  return *this;
}

CEigenschaften::CEigenschaften(const CEigenschaften& andere) {
  if (andere.pBlock == nullptr) return;
  std::string_view asvTexte[kuSpalten];
  for (std::size_t i = 0; i < kuSpalten; ++i) asvTexte[i] = andere.svmfText(i);
  // Builds a block of its own from views into the other's block, keeping its mask so that columns
  // present but empty stay present.
  vmfBauen(asvTexte, andere.pBlock[kuMaske]);
}

CEigenschaften& CEigenschaften::operator=(const CEigenschaften& andere) {
  if (this != &andere) {
    // Copying first leaves this record unchanged if the copy throws.
    CEigenschaften kopie(andere);
    *this = std::move(kopie);
  }
  return *this;
}

CEigenschaften& CEigenschaften::operator=(CEigenschaften&& andere) noexcept {
  if (this != &andere) {
    vmfFreigeben();
    pBlock = andere.pBlock;
    andere.pBlock = nullptr;
  }
  return *this;
}

std::size_t CEigenschaften::size() const {
  std::size_t n = 0;
  // Counts present columns, including empty ones.
  for (std::size_t i = 0; i < kuSpalten; ++i) n += bmfHat(i) ? 1 : 0;
  return n;
}

std::size_t CEigenschaften::umfEnde(std::size_t uSpalte) const {
  const unsigned char* p = pBlock + kuEnden + uSpalte * pBlock[kuBreite];
  if (pBlock[kuBreite] == sizeof(std::uint16_t)) {
    std::uint16_t u;
    // Read through memcpy because the ends need not be aligned; the width byte chooses 2 or 4
    // bytes.
    std::memcpy(&u, p, sizeof u);
    return u;
  }
  std::uint32_t u;
  std::memcpy(&u, p, sizeof u);
  return u;
}

std::string_view CEigenschaften::svmfText(std::size_t uSpalte) const {
  if (!bmfHat(uSpalte)) return std::string_view();
  // A column starts at the end of the one before. Absent columns add no characters, so their end
  // equals the previous one. Example: "ab", absent, "cde" give ends 2, 2, 5, and the third column
  // is characters 2 to 5.
  const std::size_t uAnfang = uSpalte == 0 ? 0 : umfEnde(uSpalte - 1);
  const char* pZeichen = reinterpret_cast<const char*>(pBlock + kuEnden + kuSpalten * pBlock[kuBreite]);
  return std::string_view(pZeichen + uAnfang, umfEnde(uSpalte) - uAnfang);
}

void CEigenschaften::vmfSpalten(const std::string_view* psvTexte, std::size_t n) {
  if (n > kuSpalten) throw std::out_of_range("CEigenschaften::vmfSpalten");
  std::string_view asvTexte[kuSpalten];
  for (std::size_t i = 0; i < n; ++i) asvTexte[i] = psvTexte[i];
  // The first n columns become present: n = 3 gives mask 0b111. Columns past n are dropped, and n
  // = 0 frees the block.
  vmfBauen(asvTexte, static_cast<std::uint8_t>((1u << n) - 1));
}

void CEigenschaften::vmfSetze(std::size_t uSpalte, std::string_view svText) {
  if (uSpalte >= kuSpalten) throw std::out_of_range("CEigenschaften::vmfSetze");
  // Through a copy: the text may be one of this record's own.
  const std::string stText(svText);
  std::string_view asvTexte[kuSpalten];
  for (std::size_t i = 0; i < kuSpalten; ++i) asvTexte[i] = svmfText(i);
  asvTexte[uSpalte] = stText;
  // The new column's bit joins the existing mask; the other columns keep their texts.
  vmfBauen(asvTexte, static_cast<std::uint8_t>((pBlock == nullptr ? 0u : pBlock[kuMaske]) | 1u << uSpalte));
}

std::string CEigenschaften::at(const std::string& stName) const {
  const std::size_t uSpalte = ufnSpalte(stName);
  // Throws when the column is not present, even if the name is known.
  if (!bmfHat(uSpalte)) throw std::out_of_range("CEigenschaften::at: " + stName);
  return std::string(svmfText(uSpalte));
}

void CEigenschaften::vmfSetze(const std::string& stName, std::string_view svText) {
  // An unknown name gives kuSpalten and so out_of_range.
  const std::size_t uSpalte = ufnSpalte(stName);
  if (uSpalte >= kuSpalten) throw std::out_of_range("CEigenschaften::vmfSetze: " + stName);
  vmfSetze(uSpalte, svText);
}

CEigenschaften::TMap CEigenschaften::mpmfAlsMap() const {
  TMap mp;
  for (std::size_t i = 0; i < kuSpalten; ++i) {
    // Keyed by column name, so the order is the map's, not the column order.
    if (bmfHat(i)) mp.emplace(NInternals::vcEIBEigenschaften[i], std::string(svmfText(i)));
  }
  return mp;
}

bool operator==(const CEigenschaften& a, const CEigenschaften& b) {
  for (std::size_t i = 0; i < CEigenschaften::kuSpalten; ++i) {
    // A column present but empty differs from an absent one.
    if (a.bmfHat(i) != b.bmfHat(i) || a.svmfText(i) != b.svmfText(i)) return false;
  }
  return true;
}

std::ostream& operator<<(std::ostream& os, const CEigenschaften& e) {
  os << "{";
  for (const auto& eintrag : e.mpmfAlsMap()) os << " " << eintrag.first << "=" << eintrag.second;
  return os << " }";
}

std::size_t CEigenschaften::ufnSpalte(const std::string& stName) {
  // The names are made ready before they are read; a column's number is its position in
  // vcEIBEigenschaften, and an unknown name gives kuSpalten.
  NInternals::vfnInitSektionen();
  const std::vector<std::string>& vcNamen = NInternals::vcEIBEigenschaften;
  for (std::size_t i = 0; i < kuSpalten && i < vcNamen.size(); ++i) {
    if (vcNamen[i] == stName) return i;
  }
  return kuSpalten;
}

void CEigenschaften::vmfBauen(const std::string_view* psvTexte, std::uint8_t uMaske) {
  // A record with no columns holds no memory.
  if (uMaske == 0) {
    vmfFreigeben();
    return;
  }
  std::size_t uLaenge = 0;
  for (std::size_t i = 0; i < kuSpalten; ++i) {
    // Only columns in the mask count; texts in the other places are ignored.
    if ((uMaske >> i & 1u) != 0) uLaenge += psvTexte[i].size();
  }
  if (uLaenge > UINT32_MAX) throw std::bad_alloc();
  // The ends in two bytes each while they fit, as they do for every row an
  // export writes.
  const std::size_t uBreite = uLaenge <= UINT16_MAX ? sizeof(std::uint16_t) : sizeof(std::uint32_t);
  // Header: the fixed bytes up to kuEnden, then one end of uBreite bytes for each column.
  const std::size_t uKopf = kuEnden + kuSpalten * uBreite;
  auto* pNeu = static_cast<unsigned char*>(::operator new(uKopf + uLaenge));
  pNeu[kuMaske] = uMaske;
  pNeu[kuBreite] = static_cast<unsigned char>(uBreite);
  char* pZiel = reinterpret_cast<char*>(pNeu + uKopf);
  std::uint32_t uEnde = 0;
  for (std::size_t i = 0; i < kuSpalten; ++i) {
    // Absent or empty columns copy no characters, but each still gets its end, so svmfText can
    // find every column's start.
    if ((uMaske >> i & 1u) != 0 && !psvTexte[i].empty()) {
      std::memcpy(pZiel + uEnde, psvTexte[i].data(), psvTexte[i].size());
      uEnde += static_cast<std::uint32_t>(psvTexte[i].size());
    }
    if (uBreite == sizeof(std::uint16_t)) {
      const std::uint16_t u = static_cast<std::uint16_t>(uEnde);
      std::memcpy(pNeu + kuEnden + i * uBreite, &u, sizeof u);
    } else {
      std::memcpy(pNeu + kuEnden + i * uBreite, &uEnde, sizeof uEnde);
    }
  }
  // The old block is freed only after the new one is filled, since the views may point into it.
  vmfFreigeben();
  pBlock = pNeu;
}

void CEigenschaften::vmfFreigeben() {
  ::operator delete(pBlock);
  pBlock = nullptr;
}

}  // namespace NVelqor
