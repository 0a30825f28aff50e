#include "compiler/graph/funktional.h"

#include <algorithm>
#include <cstring>
#include <ostream>
#include <stdexcept>

namespace NVelqor {

namespace {

constexpr std::uint64_t kuBasis = 0x100000001b3ULL;

// Compares the characters of a joined text (a followed by b) with another
// joined text, without joining either.
bool bfnGleich(const std::string& a1, const CText& a2, const std::string& b1, const CText& b2) {
  const std::size_t uLaenge = a1.size() + a2.size();
  if (uLaenge != b1.size() + b2.size()) return false;
  const char* apA[2] = {a1.data(), a2.data()};
  const std::size_t auA[2] = {a1.size(), a2.size()};
  const char* apB[2] = {b1.data(), b2.data()};
  const std::size_t auB[2] = {b1.size(), b2.size()};
  std::size_t ia = 0, ib = 0, oa = 0, ob = 0;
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

}  // namespace

void STextHash::vmfAnhaengen(const char* p, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    uWert = uWert * kuBasis + static_cast<unsigned char>(p[i]);
    uPotenz *= kuBasis;
  }
}

STextHash sfnTextHash(const char* p, std::size_t n) {
  STextHash h;
  h.vmfAnhaengen(p, n);
  return h;
}

void CWachsenderText::vmfAnhaengen(const std::string& st) {
  pText->stText.append(st);
  hash.vmfAnhaengen(st.data(), st.size());
}

CText::CText(std::string st) {
  if (st.empty()) return;
  auto p = std::make_shared<STextSpeicher>();
  p->stText = std::move(st);
  uLaenge = p->stText.size();
  pText = std::move(p);
}

CText CText::tfnAnfang(const CWachsenderText& gemeinsam) {
  CText t;
  t.uLaenge = gemeinsam.pText->stText.size();
  if (t.uLaenge == 0) return t;
  std::vector<std::pair<std::size_t, STextHash>>& vcHashes = gemeinsam.pText->vcHashes;
  if (vcHashes.empty() || vcHashes.back().first != t.uLaenge) vcHashes.emplace_back(t.uLaenge, gemeinsam.hash);
  t.pText = gemeinsam.pText;
  return t;
}

STextHash CText::smfHash() const {
  if (pText) {
    const auto& vc = pText->vcHashes;
    const auto it = std::lower_bound(vc.begin(), vc.end(), uLaenge,
                                     [](const std::pair<std::size_t, STextHash>& e, std::size_t u) { return e.first < u; });
    if (it != vc.end() && it->first == uLaenge) return it->second;
  }
  return sfnTextHash(data(), size());
}

std::string CText::substr(std::size_t uPos, std::size_t uAnzahl) const {
  if (uPos > size()) throw std::out_of_range("CText::substr");
  return std::string(data() + uPos, std::min(uAnzahl, size() - uPos));
}

int CText::compare(std::size_t uPos, std::size_t uAnzahl, const std::string& st) const {
  if (uPos > size()) throw std::out_of_range("CText::compare");
  const std::size_t n = std::min(uAnzahl, size() - uPos);
  const int i = std::memcmp(data() + uPos, st.data(), std::min(n, st.size()));
  if (i != 0) return i;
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

bool CFunktionalTabelle::SGleich::operator()(const SSchluessel& a, const SSchluessel& b) const {
  return a.uHash == b.uHash && bfnGleich(a.stVorsatz, a.text, b.stVorsatz, b.text);
}

CFunktionalTabelle::SSchluessel CFunktionalTabelle::sfnSchluessel(const std::string& stVorsatz, const CText& text) {
  SSchluessel s{stVorsatz, text, 0};
  s.uHash = sfnTextHash(stVorsatz.data(), stVorsatz.size()).smfDann(text.smfHash()).uWert;
  return s;
}

CObjekt*& CFunktionalTabelle::rmfEintrag(const std::string& stVorsatz, const CText& text) {
  return tabelle[sfnSchluessel(stVorsatz, text)];
}

CFunktionalTabelle::iterator CFunktionalTabelle::find(const std::string& stSchluessel) {
  return tabelle.find(sfnSchluessel(std::string(), CText(stSchluessel)));
}

CFunktionalTabelle::const_iterator CFunktionalTabelle::find(const std::string& stSchluessel) const {
  return tabelle.find(sfnSchluessel(std::string(), CText(stSchluessel)));
}

CObjekt* CFunktionalTabelle::at(const std::string& stSchluessel) const {
  const auto it = find(stSchluessel);
  if (it == end()) throw std::out_of_range("CFunktionalTabelle::at");
  return it->second;
}

}  // namespace NVelqor
