/*
 * Stores functional texts and finds objects by them. STextHash builds a polynomial hash piece by
 * piece, so the hash of a joined key follows from the hashes of its parts. STextSpeicher holds
 * counted characters that a CWachsenderText grows and that each CText shares as a beginning of
 * some length; the hashes of the beginnings handed out are kept by length, so smfHash need not
 * read them again. CFunktionalTabelle keeps its entries in a deque and finds them through a
 * linear-probing index of 64-bit slots, hashing and comparing a prefix and a CText as one text
 * without joining them.
 */
#include "compiler/graph/funktional.h"

#include <algorithm>
#include <new>
#include <cstring>
#include <ostream>
#include <stdexcept>

namespace NVelqor {

namespace {

// The base B of STextHash; every step multiplies by it modulo 2^64 through unsigned wrap-around.
constexpr std::uint64_t kuBasis = 0x100000001b3ULL;

// A joined text given by its two parts, not joined: the prefix and the
// text of a key of the table, or a looked-up string and nothing.
struct STeile {
  const char* p1;
  std::size_t n1;
  const char* p2;
  std::size_t n2;
};

STeile sfnTeile(const CFunktionalTabelle::SSchluessel& s) {
  return STeile{s.stVorsatz.data(), s.stVorsatz.size(), s.text.data(), s.text.size()};
}

// Compares the characters of two joined texts without joining either.
bool bfnGleich(const STeile& a, const STeile& b) {
  // Unequal total lengths can never match; equal ones let both walks below run out together.
  const std::size_t uLaenge = a.n1 + a.n2;
  if (uLaenge != b.n1 + b.n2) return false;
  const char* apA[2] = {a.p1, a.p2};
  const std::size_t auA[2] = {a.n1, a.n2};
  const char* apB[2] = {b.p1, b.p2};
  const std::size_t auB[2] = {b.n1, b.n2};
  std::size_t ia = 0, ib = 0, oa = 0, ob = 0;
  // Walks both texts part by part. A used-up part, possibly an empty one, moves on to the next,
  // and each step compares the longest run left in both current parts. Example: "ab"+"cd" against
  // "abc"+"d" compares "ab", then "c", then "d".
  while (ia < 2 && ib < 2) {
    if (oa == auA[ia]) {
      ++ia;
      oa = 0;
      continue;
    }
    if (ob == auB[ib]) {
      ++ib;
      ob = 0;
      continue;
    }
    const std::size_t n = std::min(auA[ia] - oa, auB[ib] - ob);
    if (std::memcmp(apA[ia] + oa, apB[ib] + ob, n) != 0) return false;
    oa += n;
    ob += n;
  }
  return true;
}

// The 32 bits of a key's hash that place it in the index: the polynomial
// hash mixed, so that they depend on every character of the key.
std::uint32_t ufnMisch(std::uint64_t h) {
  // Shifts and multiplications carry the high bits of h into the low 32 bits kept, so the home
  // slot the index masks from them depends on the whole hash.
  h ^= h >> 31;
  h *= 0x7fb5d329728ea185ULL;
  h ^= h >> 27;
  h *= 0x81dadef4bc2dd44dULL;
  h ^= h >> 33;
  return static_cast<std::uint32_t>(h);
}

}  // namespace

void STextHash::vmfAnhaengen(const char* p, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    // Horner's rule: for "ab", uWert = 'a'*B + 'b' and uPotenz = B^2, which is what smfDann gives
    // for "a" followed by "b".
    uWert = uWert * kuBasis + static_cast<unsigned char>(p[i]);
    uPotenz *= kuBasis;
  }
}

STextHash sfnTextHash(const char* p, std::size_t n) {
  STextHash h;
  h.vmfAnhaengen(p, n);
  return h;
}

STextSpeicher* STextSpeicher::pfnNeu(const char* p, std::size_t n, std::size_t uPlatz) {
  // Lengths are counted in 32 bits; every input together is far smaller.
  if (uPlatz < n || uPlatz > UINT32_MAX) throw std::length_error("STextSpeicher");
  // One allocation holds the header and uPlatz characters behind it, so a text that never outgrows
  // its room costs one new and one delete.
  void* pBlock = ::operator new(sizeof(STextSpeicher) + uPlatz);
  STextSpeicher* pNeu = ::new (pBlock) STextSpeicher();
  pNeu->pZeichen = pNeu->pmfInnen();
  pNeu->uPlatz = static_cast<std::uint32_t>(uPlatz);
  pNeu->uLaenge = static_cast<std::uint32_t>(n);
  // A growing text starts with no characters and a null source, so the copy is skipped.
  if (n != 0) std::memcpy(pNeu->pZeichen, p, n);
  return pNeu;
}

void STextSpeicher::vfnFrei(STextSpeicher* p) {
  // Characters that vmfAnhaengen moved to a block of their own are freed apart from the header.
  if (p->pZeichen != p->pmfInnen()) ::operator delete(p->pZeichen);
  p->~STextSpeicher();
  ::operator delete(static_cast<void*>(p));
}

void STextSpeicher::vmfAnhaengen(const char* p, std::size_t n) {
  if (n == 0) return;
  const std::size_t uNeu = uLaenge + n;
  if (uNeu > UINT32_MAX) throw std::length_error("STextSpeicher");
  // Example: room 10, length 9, appending 3 gives 12 needed and a new room of max(12, 20) = 20.
  if (uNeu > uPlatz) {
    // Room doubles, as a string's does; the characters so far move along.
    const std::size_t uNeuerPlatz = std::min<std::size_t>(UINT32_MAX, std::max<std::size_t>(uNeu, 2 * uPlatz));
    char* pNeu = static_cast<char*>(::operator new(uNeuerPlatz));
    std::memcpy(pNeu, pZeichen, uLaenge);
    if (pZeichen != pmfInnen()) ::operator delete(pZeichen);
    pZeichen = pNeu;
    uPlatz = static_cast<std::uint32_t>(uNeuerPlatz);
  }
  std::memcpy(pZeichen + uLaenge, p, n);
  uLaenge = static_cast<std::uint32_t>(uNeu);
}

// Drops only the growing text's share; each CText taken from it keeps the characters alive.
CWachsenderText::~CWachsenderText() { CText::vfnLoslassen(pText); }

void CWachsenderText::vmfAnhaengen(const std::string& st) {
  pText->vmfAnhaengen(st.data(), st.size());
  // The stored hash follows the characters, so tfnAnfang records the hash of each beginning
  // without reading it.
  hash.vmfAnhaengen(st.data(), st.size());
}

CText::CText(const char* p, std::size_t n) {
  // An empty text holds no storage; data() then gives "".
  if (n == 0) return;
  pText = STextSpeicher::pfnNeu(p, n, n);
  uLaenge = n;
}

// Records (length, hash) once per length. The growing text only gets longer, so the list stays
// sorted for the lower_bound in smfHash, and taking the same beginning twice adds no second entry.
// An empty growing text gives an empty CText with no share.
CText CText::tfnAnfang(const CWachsenderText& gemeinsam) {
  CText t;
  const std::size_t uLaenge = gemeinsam.pText->uLaenge;
  if (uLaenge == 0) return t;
  auto& pHashes = gemeinsam.pText->pHashes;
  if (!pHashes) pHashes = std::make_unique<std::vector<std::pair<std::size_t, STextHash>>>();
  if (pHashes->empty() || pHashes->back().first != uLaenge) pHashes->emplace_back(uLaenge, gemeinsam.hash);
  t.pText = gemeinsam.pText;
  ++t.pText->uReferenzen;
  t.uLaenge = uLaenge;
  return t;
}

CText& CText::operator+=(const std::string& st) {
  if (pText != nullptr && pText->uReferenzen == 1 && uLaenge == pText->uLaenge) {
    // No other text sees these characters; the hashes of the beginnings
    // handed out stay valid, as the beginnings themselves do.
    pText->vmfAnhaengen(st.data(), st.size());
    uLaenge += st.size();
    return *this;
  }
  // Otherwise the joined characters become a text of its own and the old share is released by the
  // assignment.
  return *this = str() + st;
}

STextHash CText::smfHash() const {
  if (pText != nullptr && pText->pHashes) {
    const auto& vc = *pText->pHashes;
    // A beginning handed out by tfnAnfang finds its hash by its length; any other text, or one
    // grown in place since, is hashed from its characters below.
    const auto it = std::lower_bound(vc.begin(), vc.end(), uLaenge,
                                     [](const std::pair<std::size_t, STextHash>& e, std::size_t u) { return e.first < u; });
    if (it != vc.end() && it->first == uLaenge) return it->second;
  }
  return sfnTextHash(data(), size());
}

std::string CText::substr(std::size_t uPos, std::size_t uAnzahl) const {
  if (uPos > size()) throw std::out_of_range("CText::substr");
  // As std::string::substr: the count is cut at the end, and uPos equal to size() gives an empty
  // string.
  return std::string(data() + uPos, std::min(uAnzahl, size() - uPos));
}

int CText::compare(std::size_t uPos, std::size_t uAnzahl, const std::string& st) const {
  if (uPos > size()) throw std::out_of_range("CText::compare");
  const std::size_t n = std::min(uAnzahl, size() - uPos);
  const int i = std::memcmp(data() + uPos, st.data(), std::min(n, st.size()));
  if (i != 0) return i;
  // Equal common characters: the shorter side is less. Example: "abc".compare(1, 5, "bcd")
  // compares "bc" with "bc", then 2 < 3 gives -1.
  return n < st.size() ? -1 : (n > st.size() ? 1 : 0);
}

int CText::compare(const std::string& st) const { return compare(0, npos, st); }

std::size_t CText::find(char c, std::size_t uAb) const {
  for (std::size_t i = uAb; i < size(); ++i)
    if (data()[i] == c) return i;
  return npos;
}

std::size_t CText::find(const std::string& st, std::size_t uAb) const {
  if (st.size() > size()) return npos;
  for (std::size_t i = uAb; i + st.size() <= size(); ++i)
    if (std::memcmp(data() + i, st.data(), st.size()) == 0) return i;
  return npos;
}

bool operator==(const CText& a, const CText& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size()) == 0;
}

std::ostream& operator<<(std::ostream& os, const CText& t) { return os.write(t.data(), static_cast<std::streamsize>(t.size())); }

CFunktionalTabelle::SSchluessel CFunktionalTabelle::sfnSchluessel(const std::string& stVorsatz, const CText& text) {
  SSchluessel s{stVorsatz, text, 0};
  // The key's hash equals the hash of stVorsatz and text joined: prefix "x", text "y" gives 'x'*B
  // + 'y', the same as sfnTextHash("xy"), so umfFinde can look the key up by a plain string.
  s.uHash = sfnTextHash(stVorsatz.data(), stVorsatz.size()).smfDann(text.smfHash()).uWert;
  return s;
}

namespace {

// The search of umfSuche, for keys given by their parts and hash.
template <typename TEintraege>
std::size_t ufnSuche(const std::vector<std::uint64_t>& vcIndex, const TEintraege& eintraege, const STeile& teile,
                     std::uint64_t uHash, std::size_t& uSlot) {
  uSlot = 0;
  // An index not yet made holds nothing; rmfEintrag grows it before searching, so uSlot 0 from
  // here is never written.
  if (vcIndex.empty()) return eintraege.size();
  const std::uint32_t uMisch = ufnMisch(uHash);
  const std::size_t uMaske = vcIndex.size() - 1;
  // Linear probing from the home slot. It ends because rmfEintrag keeps at least a quarter of the
  // slots free.
  for (std::size_t i = uMisch & uMaske;; i = (i + 1) & uMaske) {
    const std::uint64_t u = vcIndex[i];
    if (u == 0) {
      uSlot = i;
      return eintraege.size();
    }
    // The stored 32 mixed bits turn away most other keys before their entry is read; the full hash
    // and the characters then decide.
    if (static_cast<std::uint32_t>(u >> 32) == uMisch) {
      const std::size_t k = static_cast<std::uint32_t>(u) - 1;
      const CFunktionalTabelle::SSchluessel& e = eintraege[k].first;
      if (e.uHash == uHash && bfnGleich(sfnTeile(e), teile)) return k;
    }
  }
}

}  // namespace

std::size_t CFunktionalTabelle::umfSuche(const SSchluessel& s, std::size_t& uSlot) const {
  return ufnSuche(vcIndex, eintraege, sfnTeile(s), s.uHash, uSlot);
}

// Growth example: 48 entries fill 64 slots to three quarters; the 49th gives 4 * 49 = 196 > 192
// and the index doubles to 128.
void CFunktionalTabelle::vmfWachsen() {
  // Powers of two, at most three quarters full. The slots carry the bits
  // that place them, so the entries are not read.
  std::vector<std::uint64_t> vcNeu(vcIndex.empty() ? 64 : 2 * vcIndex.size(), 0);
  const std::size_t uMaske = vcNeu.size() - 1;
  for (const std::uint64_t u : vcIndex) {
    if (u == 0) continue;
    // The same home as ufnSuche computes, since both mask the stored mixed bits.
    std::size_t i = static_cast<std::uint32_t>(u >> 32) & uMaske;
    while (vcNeu[i] != 0) i = (i + 1) & uMaske;
    vcNeu[i] = u;
  }
  vcIndex.swap(vcNeu);
}

CObjekt*& CFunktionalTabelle::rmfEintrag(const std::string& stVorsatz, const CText& text) {
  SSchluessel s = sfnSchluessel(stVorsatz, text);
  // Grown first, so that the free slot the search finds is the one to use.
  if (4 * (eintraege.size() + 1) > 3 * vcIndex.size()) vmfWachsen();
  std::size_t uSlot = 0;
  const std::size_t k = umfSuche(s, uSlot);
  // An existing key returns its entry. Appending to a deque keeps the places of the existing
  // elements, so references handed out earlier stay valid.
  if (k < eintraege.size()) return eintraege[k].second;
  // The slot numbers its entry in 32 bits.
  if (eintraege.size() >= UINT32_MAX - 1) throw std::length_error("CFunktionalTabelle");
  // The free slot gets the mixed hash in its high half and the entry number plus one in its low
  // half, so the first entry stores 1 and 0 still means free.
  vcIndex[uSlot] = (static_cast<std::uint64_t>(ufnMisch(s.uHash)) << 32) | (eintraege.size() + 1);
  // A new entry starts with no object; the caller fills it through the returned reference.
  eintraege.emplace_back(std::move(s), nullptr);
  return eintraege.back().second;
}

std::size_t CFunktionalTabelle::umfFinde(const std::string& stSchluessel) const {
  std::size_t uSlot = 0;
  // A plain string is compared as one part, so it finds a key whose prefix and text join to it:
  // ("x", "y") is found by "xy".
  return ufnSuche(vcIndex, eintraege, STeile{stSchluessel.data(), stSchluessel.size(), nullptr, 0},
                  sfnTextHash(stSchluessel.data(), stSchluessel.size()).uWert, uSlot);
}

CFunktionalTabelle::iterator CFunktionalTabelle::find(const std::string& stSchluessel) {
  // A missing key gives end(), since umfFinde then returns the entry count.
  return eintraege.begin() + static_cast<std::ptrdiff_t>(umfFinde(stSchluessel));
}

CFunktionalTabelle::const_iterator CFunktionalTabelle::find(const std::string& stSchluessel) const {
  return eintraege.begin() + static_cast<std::ptrdiff_t>(umfFinde(stSchluessel));
}

CObjekt* CFunktionalTabelle::at(const std::string& stSchluessel) const {
  const auto it = find(stSchluessel);
  if (it == end()) throw std::out_of_range("CFunktionalTabelle::at");
  return it->second;
}

void CFunktionalTabelle::clear() {
  // With the index emptied, the next rmfEintrag builds a fresh index of 64 slots.
  eintraege.clear();
  vcIndex.clear();
}

}  // namespace NVelqor
