#include "diagnostics/konsole.h"

#include <iostream>

namespace NKonsoleIntern {

namespace {

// The buffer in front of the standard output stream. It has no room of its
// own: every piece the stream writes goes on at once, so the line start is
// known after each, and the buffer behind does the buffering.
class CKonsolenPuffer : public std::streambuf {
 public:
  std::streambuf* pEigener = nullptr;  // the stream's buffer before this one
  std::streambuf* pZiel = nullptr;     // where the text goes on to
  bool bBehalten = false;              // kept in stBehalten instead
  bool bAuffangen = false;             // captured in stAufgefangen instead
  bool bZeilenAnfang = true;
  std::string stBehalten;
  std::string stAufgefangen;

 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const char ch = traits_type::to_char_type(c);
    return xsputn(&ch, 1) == 1 ? c : traits_type::eof();
  }

  std::streamsize xsputn(const char* p, std::streamsize n) override {
    if (n <= 0) return 0;
    if (bAuffangen) {
      stAufgefangen.append(p, static_cast<std::size_t>(n));
      return n;
    }
    bZeilenAnfang = p[n - 1] == '\n';
    if (bBehalten) {
      stBehalten.append(p, static_cast<std::size_t>(n));
      return n;
    }
    return pZiel != nullptr ? pZiel->sputn(p, n) : n;
  }

  int sync() override {
    if (bAuffangen || bBehalten || pZiel == nullptr) return 0;
    return pZiel->pubsync();
  }
};

// Never destroyed: the stream may still flush through it while the process
// ends.
CKonsolenPuffer& rfnPuffer() {
  static CKonsolenPuffer* const pPuffer = new CKonsolenPuffer;
  return *pPuffer;
}

bool bfnDavor() { return std::cout.rdbuf() == &rfnPuffer(); }

}  // namespace

}  // namespace NKonsoleIntern

namespace NKonsole {

using NKonsoleIntern::rfnPuffer;

void vfnEinrichten() {
  if (NKonsoleIntern::bfnDavor()) return;
  vfnZuruecksetzen();
  rfnPuffer().pEigener = std::cout.rdbuf();
  rfnPuffer().pZiel = rfnPuffer().pEigener;
  std::cout.rdbuf(&rfnPuffer());
}

std::streambuf* pfnEigenerPuffer() { return rfnPuffer().pEigener; }

void vfnBehalten() { rfnPuffer().bBehalten = true; }

bool bfnBehaelt() { return rfnPuffer().bBehalten; }

bool bfnWeiterleiten(std::streambuf* pZiel) {
  auto& puffer = rfnPuffer();
  std::string stText;
  stText.swap(puffer.stBehalten);
  puffer.bBehalten = false;
  puffer.pZiel = pZiel;
  if (stText.empty()) return true;
  const auto iLaenge = static_cast<std::streamsize>(stText.size());
  return pZiel != nullptr && pZiel->sputn(stText.data(), iLaenge) == iLaenge;
}

void vfnAuffangen() {
  rfnPuffer().stAufgefangen.clear();
  rfnPuffer().bAuffangen = true;
}

std::string stfnAufgefangen() {
  auto& puffer = rfnPuffer();
  puffer.bAuffangen = false;
  std::string stText;
  stText.swap(puffer.stAufgefangen);
  return stText;
}

bool bfnZeilenAnfang() { return NKonsoleIntern::bfnDavor() && rfnPuffer().bZeilenAnfang; }

void vfnZuruecksetzen() {
  auto& puffer = rfnPuffer();
  if (NKonsoleIntern::bfnDavor()) std::cout.rdbuf(puffer.pEigener);
  puffer.pEigener = nullptr;
  puffer.pZiel = nullptr;
  puffer.bBehalten = false;
  puffer.bAuffangen = false;
  puffer.bZeilenAnfang = true;
  std::string().swap(puffer.stBehalten);
  std::string().swap(puffer.stAufgefangen);
}

}  // namespace NKonsole
