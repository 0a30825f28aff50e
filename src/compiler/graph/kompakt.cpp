#include "compiler/graph/kompakt.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <ostream>
#include <stdexcept>
#include <utility>

#include "types/sektionen.h"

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

CEigenschaften::CEigenschaften(const CEigenschaften& andere) {
  if (andere.pBlock == nullptr) return;
  std::string_view asvTexte[kuSpalten];
  for (std::size_t i = 0; i < kuSpalten; ++i) asvTexte[i] = andere.svmfText(i);
  vmfBauen(asvTexte, andere.pBlock[kuMaske]);
}

CEigenschaften& CEigenschaften::operator=(const CEigenschaften& andere) {
  if (this != &andere) {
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
  for (std::size_t i = 0; i < kuSpalten; ++i) n += bmfHat(i) ? 1 : 0;
  return n;
}

std::size_t CEigenschaften::umfEnde(std::size_t uSpalte) const {
  const unsigned char* p = pBlock + kuEnden + uSpalte * pBlock[kuBreite];
  if (pBlock[kuBreite] == sizeof(std::uint16_t)) {
    std::uint16_t u;
    std::memcpy(&u, p, sizeof u);
    return u;
  }
  std::uint32_t u;
  std::memcpy(&u, p, sizeof u);
  return u;
}

std::string_view CEigenschaften::svmfText(std::size_t uSpalte) const {
  if (!bmfHat(uSpalte)) return std::string_view();
  const std::size_t uAnfang = uSpalte == 0 ? 0 : umfEnde(uSpalte - 1);
  const char* pZeichen = reinterpret_cast<const char*>(pBlock + kuEnden + kuSpalten * pBlock[kuBreite]);
  return std::string_view(pZeichen + uAnfang, umfEnde(uSpalte) - uAnfang);
}

void CEigenschaften::vmfSpalten(const std::string_view* psvTexte, std::size_t n) {
  if (n > kuSpalten) throw std::out_of_range("CEigenschaften::vmfSpalten");
  std::string_view asvTexte[kuSpalten];
  for (std::size_t i = 0; i < n; ++i) asvTexte[i] = psvTexte[i];
  vmfBauen(asvTexte, static_cast<std::uint8_t>((1u << n) - 1));
}

void CEigenschaften::vmfSetze(std::size_t uSpalte, std::string_view svText) {
  if (uSpalte >= kuSpalten) throw std::out_of_range("CEigenschaften::vmfSetze");
  // Through a copy: the text may be one of this record's own.
  const std::string stText(svText);
  std::string_view asvTexte[kuSpalten];
  for (std::size_t i = 0; i < kuSpalten; ++i) asvTexte[i] = svmfText(i);
  asvTexte[uSpalte] = stText;
  vmfBauen(asvTexte, static_cast<std::uint8_t>((pBlock == nullptr ? 0u : pBlock[kuMaske]) | 1u << uSpalte));
}

std::string CEigenschaften::at(const std::string& stName) const {
  const std::size_t uSpalte = ufnSpalte(stName);
  if (!bmfHat(uSpalte)) throw std::out_of_range("CEigenschaften::at: " + stName);
  return std::string(svmfText(uSpalte));
}

void CEigenschaften::vmfSetze(const std::string& stName, std::string_view svText) {
  const std::size_t uSpalte = ufnSpalte(stName);
  if (uSpalte >= kuSpalten) throw std::out_of_range("CEigenschaften::vmfSetze: " + stName);
  vmfSetze(uSpalte, svText);
}

CEigenschaften::TMap CEigenschaften::mpmfAlsMap() const {
  TMap mp;
  for (std::size_t i = 0; i < kuSpalten; ++i) {
    if (bmfHat(i)) mp.emplace(NInternals::vcEIBEigenschaften[i], std::string(svmfText(i)));
  }
  return mp;
}

bool operator==(const CEigenschaften& a, const CEigenschaften& b) {
  for (std::size_t i = 0; i < CEigenschaften::kuSpalten; ++i) {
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
  NInternals::vfnInitSektionen();
  const std::vector<std::string>& vcNamen = NInternals::vcEIBEigenschaften;
  for (std::size_t i = 0; i < kuSpalten && i < vcNamen.size(); ++i) {
    if (vcNamen[i] == stName) return i;
  }
  return kuSpalten;
}

void CEigenschaften::vmfBauen(const std::string_view* psvTexte, std::uint8_t uMaske) {
  if (uMaske == 0) {
    vmfFreigeben();
    return;
  }
  std::size_t uLaenge = 0;
  for (std::size_t i = 0; i < kuSpalten; ++i) {
    if ((uMaske >> i & 1u) != 0) uLaenge += psvTexte[i].size();
  }
  if (uLaenge > UINT32_MAX) throw std::bad_alloc();
  // The ends in two bytes each while they fit, as they do for every row an
  // export writes.
  const std::size_t uBreite = uLaenge <= UINT16_MAX ? sizeof(std::uint16_t) : sizeof(std::uint32_t);
  const std::size_t uKopf = kuEnden + kuSpalten * uBreite;
  auto* pNeu = static_cast<unsigned char*>(::operator new(uKopf + uLaenge));
  pNeu[kuMaske] = uMaske;
  pNeu[kuBreite] = static_cast<unsigned char>(uBreite);
  char* pZiel = reinterpret_cast<char*>(pNeu + uKopf);
  std::uint32_t uEnde = 0;
  for (std::size_t i = 0; i < kuSpalten; ++i) {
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
  vmfFreigeben();
  pBlock = pNeu;
}

void CEigenschaften::vmfFreigeben() {
  ::operator delete(pBlock);
  pBlock = nullptr;
}

}  // namespace NVelqor
