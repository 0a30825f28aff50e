#include "diagnostics/konsole.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstring>
#include <iostream>

namespace NKonsoleIntern {

namespace {

// The text kept, in blocks of a fixed size chained one behind the other, so
// that the handler of a signal can still write it out: a block, allocated in
// normal context, never moves, and auFertig_, the count of bytes in place,
// grows only after the bytes and the link to their block are written. The
// handler reads no byte beyond that count and allocates nothing.
constexpr std::size_t kuBlock = 16 * 1024;

struct SBlock {
  SBlock* pNaechster;
  char acText[kuBlock];
};

class CBehaltenerText {
 public:
  void vfnAnhaengen(const char* p, std::size_t n);
  bool bfnWeitergeben(std::streambuf* pZiel) const;
  // auFertig_ goes to 0 before any block is freed: a handler that comes in
  // between finds nothing to write.
  void vfnLeeren();
  // A fresh run: its text may be written by a handler again.
  void vfnNeuerLauf() { abGerettet_.store(false); }
  void vfnRetten();

 private:
  void vfnSchreibenOhneWarten(std::size_t uLaenge) const;

  SBlock* pErster_ = nullptr;
  SBlock* pLetzter_ = nullptr;
  std::size_t uImLetzten_ = 0;  // bytes in the last block
  std::size_t uLaenge_ = 0;
  std::atomic<std::size_t> auFertig_{0};
  std::atomic<bool> abGerettet_{false};
};

static_assert(std::atomic<std::size_t>::is_always_lock_free && std::atomic<bool>::is_always_lock_free,
              "the kept text is read from a signal handler");

// Built at compile time and never destroyed: a handler may read it at any
// moment of the process, the end included.
CBehaltenerText gBehalten;

void CBehaltenerText::vfnAnhaengen(const char* p, std::size_t n) {
  while (n > 0) {
    if (pLetzter_ == nullptr || uImLetzten_ == kuBlock) {
      SBlock* pNeu = new SBlock;
      pNeu->pNaechster = nullptr;
      (pLetzter_ != nullptr ? pLetzter_->pNaechster : pErster_) = pNeu;
      pLetzter_ = pNeu;
      uImLetzten_ = 0;
    }
    const std::size_t u = std::min(n, kuBlock - uImLetzten_);
    std::memcpy(pLetzter_->acText + uImLetzten_, p, u);
    uImLetzten_ += u;
    uLaenge_ += u;
    p += u;
    n -= u;
  }
  auFertig_.store(uLaenge_, std::memory_order_release);
}

bool CBehaltenerText::bfnWeitergeben(std::streambuf* pZiel) const {
  std::size_t uRest = uLaenge_;
  if (uRest == 0) return true;
  if (pZiel == nullptr) return false;
  for (const SBlock* pBlock = pErster_; uRest > 0; pBlock = pBlock->pNaechster) {
    const auto iTeil = static_cast<std::streamsize>(std::min(uRest, kuBlock));
    if (pZiel->sputn(pBlock->acText, iTeil) != iTeil) return false;
    uRest -= static_cast<std::size_t>(iTeil);
  }
  return true;
}

void CBehaltenerText::vfnLeeren() {
  auFertig_.exchange(0);
  SBlock* pBlock = pErster_;
  pErster_ = pLetzter_ = nullptr;
  uImLetzten_ = uLaenge_ = 0;
  while (pBlock != nullptr) {
    SBlock* const pNaechster = pBlock->pNaechster;
    delete pBlock;
    pBlock = pNaechster;
  }
}

// Only write(2) on memory that is in place, and never waiting: before each
// write standard output is asked whether it takes more now (poll without a
// timeout), and a descriptor that is not ready, reports an error or a
// hang-up, or takes less than it was given ends the attempt. A write is at
// most PIPE_BUF bytes, which a pipe that reports room takes whole (a pipe
// whose reader has stopped reading takes nothing); a file and /dev/null
// are always ready. The flags of descriptor 1 stay as they are: its open
// file description may be shared with other processes (a sibling writer of
// the same pipe), which would see any change. errno stays as the
// interrupted code left it. Only calls that are safe in a signal handler.
void CBehaltenerText::vfnRetten() {
  const std::size_t uLaenge = auFertig_.load(std::memory_order_acquire);
  if (uLaenge == 0 || abGerettet_.exchange(true)) return;
  const int iFehler = errno;
  vfnSchreibenOhneWarten(uLaenge);
  errno = iFehler;
}

// Whether standard output takes a write now.
bool bfnNimmtJetzt() {
  struct pollfd sAusgabe = {1, POLLOUT, 0};
  int iBereit;
  do {
    iBereit = ::poll(&sAusgabe, 1, 0);
  } while (iBereit < 0 && errno == EINTR);
  return iBereit == 1 && (sAusgabe.revents & POLLOUT) != 0 &&
         (sAusgabe.revents & (POLLERR | POLLHUP | POLLNVAL)) == 0;
}

void CBehaltenerText::vfnSchreibenOhneWarten(std::size_t uLaenge) const {
  std::size_t uRest = uLaenge;
  for (const SBlock* pBlock = pErster_; pBlock != nullptr;) {
    const char* p = pBlock->acText;
    std::size_t uTeil = std::min(uRest, kuBlock);
    uRest -= uTeil;
    while (uTeil > 0) {
      if (!bfnNimmtJetzt()) return;
      const std::size_t uStueck = std::min<std::size_t>(uTeil, PIPE_BUF);
      const ssize_t iGeschrieben = ::write(1, p, uStueck);
      if (iGeschrieben < 0 && errno == EINTR) continue;
      if (iGeschrieben != static_cast<ssize_t>(uStueck)) return;
      p += uStueck;
      uTeil -= uStueck;
    }
    // The link behind the last byte counted may be being written.
    pBlock = uRest > 0 ? pBlock->pNaechster : nullptr;
  }
}

// The buffer in front of the standard output stream. It has no room of its
// own: every piece the stream writes goes on at once, so the line start is
// known after each, and the buffer behind does the buffering.
class CKonsolenPuffer : public std::streambuf {
 public:
  std::streambuf* pEigener = nullptr;  // the stream's buffer before this one
  std::streambuf* pZiel = nullptr;     // where the text goes on to
  bool bBehalten = false;              // kept in gBehalten instead
  bool bAuffangen = false;             // captured in stAufgefangen instead
  bool bZeilenAnfang = true;
  bool bVerloren = false;  // text that its target did not take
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
      gBehalten.vfnAnhaengen(p, static_cast<std::size_t>(n));
      return n;
    }
    const std::streamsize iGeschrieben = pZiel != nullptr ? pZiel->sputn(p, n) : n;
    if (iGeschrieben != n) bVerloren = true;
    return iGeschrieben;
  }

  int sync() override {
    if (bAuffangen || bBehalten || pZiel == nullptr) return 0;
    const int iErgebnis = pZiel->pubsync();
    if (iErgebnis != 0) bVerloren = true;
    return iErgebnis;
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

void vfnBehalten() {
  auto& puffer = rfnPuffer();
  if (!puffer.bBehalten && !puffer.bAuffangen && puffer.pZiel != nullptr) puffer.pZiel->pubsync();
  puffer.bBehalten = true;
}

bool bfnBehaelt() { return rfnPuffer().bBehalten; }

// The text stays where a signal handler finds it until pZiel has it.
bool bfnWeiterleiten(std::streambuf* pZiel) {
  auto& puffer = rfnPuffer();
  puffer.bBehalten = false;
  puffer.pZiel = pZiel;
  const bool bGanz = NKonsoleIntern::gBehalten.bfnWeitergeben(pZiel);
  NKonsoleIntern::gBehalten.vfnLeeren();
  if (!bGanz) puffer.bVerloren = true;
  return bGanz;
}

bool bfnVerloren() { return rfnPuffer().bVerloren; }

void vfnVerloren() { rfnPuffer().bVerloren = true; }

void vfnBehaltenesRetten() { NKonsoleIntern::gBehalten.vfnRetten(); }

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
  puffer.bVerloren = false;
  NKonsoleIntern::gBehalten.vfnLeeren();
  NKonsoleIntern::gBehalten.vfnNeuerLauf();
  std::string().swap(puffer.stAufgefangen);
}

}  // namespace NKonsole
