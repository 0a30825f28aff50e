// Functional texts of the object graph and the table that finds an object
// by its functional text.
//
// An operator's functional text repeats the texts of its operands, so in a
// chain «a + b + c ...» of n operators the texts together are n²/2
// characters long. The operators of one chain share one text instead: each
// functional text is the beginning of the text of the operator above it,
// so each object holds a share of that text and its length (CText). Every
// other object holds a text of its own. Texts compare, print and join by
// their characters as plain strings do; a text of n characters costs n
// characters only once, whoever shares it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <iosfwd>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace NVelqor {

class CObjekt;

// Hash of a text: the polynomial hash of its characters, computed piece by
// piece (the hash of a joined text follows from the hashes and lengths of
// its parts).
struct STextHash {
  std::uint64_t uWert = 0;     // sum of character * B^(characters after it)
  std::uint64_t uPotenz = 1;   // B^length
  void vmfAnhaengen(const char* p, std::size_t n);
  // The hash of this text followed by the other.
  STextHash smfDann(const STextHash& h) const { return STextHash{uWert * h.uPotenz + h.uWert, uPotenz * h.uPotenz}; }
};
STextHash sfnTextHash(const char* p, std::size_t n);

// The characters of one or more texts: a text of its own, or the text of an
// operator chain that its operators share; for the latter the hashes of
// the beginnings handed out, by length. Counted by the texts that share it
// (the compiler runs in one thread, the count needs no atomic operations).
// Made in one block with room for its characters behind it; a text that
// grows past that room gets a block of its own for them, and the texts
// that share it read them there.
struct STextSpeicher {
  char* pZeichen;
  std::uint32_t uLaenge = 0;
  std::uint32_t uPlatz = 0;
  std::uint32_t uReferenzen = 1;
  std::unique_ptr<std::vector<std::pair<std::size_t, STextHash>>> pHashes;

  // A new text holding the characters, with room for uPlatz of them.
  static STextSpeicher* pfnNeu(const char* p, std::size_t n, std::size_t uPlatz);
  static void vfnFrei(STextSpeicher* p);
  void vmfAnhaengen(const char* p, std::size_t n);

 private:
  STextSpeicher() = default;
  char* pmfInnen() { return reinterpret_cast<char*>(this + 1); }
};

// A text growing at its end (the text of an operator chain, written while
// the chain is evaluated); each CText taken from it is its beginning.
class CWachsenderText {
 public:
  CWachsenderText() : pText(STextSpeicher::pfnNeu(nullptr, 0, 0)) {}
  CWachsenderText(const CWachsenderText&) = delete;
  CWachsenderText& operator=(const CWachsenderText&) = delete;
  ~CWachsenderText();
  void vmfAnhaengen(const std::string& st);
  std::string stmfText() const { return std::string(pText->pZeichen, pText->uLaenge); }

 private:
  friend class CText;
  STextSpeicher* pText;
  STextHash hash;
};

// A functional text: the first characters of a shared, immutable text (a
// text of its own is all of one). Copies share the characters.
class CText {
 public:
  static constexpr std::size_t npos = std::string::npos;

  CText() = default;
  CText(const std::string& st) : CText(st.data(), st.size()) {}  // NOLINT: a text is a string
  CText(const char* kst) : CText(kst, std::strlen(kst)) {}      // NOLINT
  CText(const char* p, std::size_t n);
  CText(const CText& t) : pText(t.pText), uLaenge(t.uLaenge) {
    if (pText != nullptr) ++pText->uReferenzen;
  }
  CText(CText&& t) noexcept : pText(t.pText), uLaenge(t.uLaenge) {
    t.pText = nullptr;
    t.uLaenge = 0;
  }
  CText& operator=(const CText& t) {
    CText kopie(t);
    vmfTausche(kopie);
    return *this;
  }
  CText& operator=(CText&& t) noexcept {
    CText weg(std::move(t));
    vmfTausche(weg);
    return *this;
  }
  ~CText() { vfnLoslassen(pText); }
  // The text that the growing one has now.
  static CText tfnAnfang(const CWachsenderText& gemeinsam);

  std::size_t size() const { return uLaenge; }
  std::size_t length() const { return uLaenge; }
  bool empty() const { return uLaenge == 0; }
  const char* data() const { return pText != nullptr ? pText->pZeichen : ""; }
  char operator[](std::size_t i) const { return data()[i]; }
  std::string str() const { return std::string(data(), size()); }
  explicit operator std::string() const { return str(); }
  std::string substr(std::size_t uPos, std::size_t uAnzahl = npos) const;
  int compare(std::size_t uPos, std::size_t uAnzahl, const std::string& st) const;
  int compare(const std::string& st) const;
  std::size_t find(char c, std::size_t uAb = 0) const;
  std::size_t find(const std::string& st, std::size_t uAb = 0) const;
  STextHash smfHash() const;

  CText& operator=(const std::string& st) { return *this = CText(st); }
  CText& operator=(const char* kst) { return *this = CText(kst); }
  // Appends in place when this text alone holds all of its characters (a
  // text that grows by many definitions costs its length only once), else
  // the joined text becomes a text of its own.
  CText& operator+=(const std::string& st);
  CText& operator+=(const char* kst) { return *this += std::string(kst); }

  friend bool operator==(const CText& a, const CText& b);
  friend bool operator==(const CText& a, const std::string& b) { return a.compare(b) == 0; }
  friend bool operator==(const std::string& a, const CText& b) { return b.compare(a) == 0; }
  friend bool operator==(const CText& a, const char* b) { return a.compare(std::string(b)) == 0; }
  friend bool operator==(const char* a, const CText& b) { return b.compare(std::string(a)) == 0; }
  template <typename T>
  friend bool operator!=(const CText& a, const T& b) {
    return !(a == b);
  }
  friend std::string operator+(const std::string& a, const CText& b) { return a + b.str(); }
  friend std::string operator+(const char* a, const CText& b) { return std::string(a) + b.str(); }
  friend std::string operator+(const CText& a, const std::string& b) { return a.str() + b; }
  friend std::string operator+(const CText& a, const char* b) { return a.str() + b; }
  friend std::ostream& operator<<(std::ostream& os, const CText& t);

 private:
  friend class CWachsenderText;
  STextSpeicher* pText = nullptr;
  std::size_t uLaenge = 0;

  void vmfTausche(CText& t) noexcept {
    std::swap(pText, t.pText);
    std::swap(uLaenge, t.uLaenge);
  }
  // Gives up one share of the characters; the last one frees them.
  static void vfnLoslassen(STextSpeicher* p) {
    if (p != nullptr && --p->uReferenzen == 0) STextSpeicher::vfnFrei(p);
  }
};

// The table of objects by functional text (NInternals::mpFunktionale): the
// key is a prefix (the object's name, or nothing) followed by its
// functional text, compared and hashed as that one text without joining
// the two. The entries stand in the order they were made and keep their
// place; an open-addressed index of their hashes finds them, so a lookup
// reads one slot of the index and the entry only on a matching hash, and
// growing the index moves no entry.
class CFunktionalTabelle {
 public:
  struct SSchluessel {
    std::string stVorsatz;
    CText text;
    std::uint64_t uHash = 0;
    std::string str() const { return stVorsatz + text.str(); }
  };
  typedef std::pair<SSchluessel, CObjekt*> value_type;

 private:
  typedef std::deque<value_type> TEintraege;

 public:
  typedef TEintraege::iterator iterator;
  typedef TEintraege::const_iterator const_iterator;

  // The entry of stVorsatz followed by text (made when missing).
  CObjekt*& rmfEintrag(const std::string& stVorsatz, const CText& text);
  CObjekt*& operator[](const std::string& stSchluessel) { return rmfEintrag(std::string(), CText(stSchluessel)); }
  CObjekt*& operator[](const CText& text) { return rmfEintrag(std::string(), text); }
  iterator find(const std::string& stSchluessel);
  const_iterator find(const std::string& stSchluessel) const;
  std::size_t count(const std::string& stSchluessel) const { return find(stSchluessel) == end() ? 0 : 1; }
  CObjekt* at(const std::string& stSchluessel) const;
  iterator begin() { return eintraege.begin(); }
  iterator end() { return eintraege.end(); }
  const_iterator begin() const { return eintraege.begin(); }
  const_iterator end() const { return eintraege.end(); }
  std::size_t size() const { return eintraege.size(); }
  bool empty() const { return eintraege.empty(); }
  void clear();

 private:
  // A slot of the index: 0 when free, else the number of the entry plus one
  // (low half) and 32 bits of the entry's mixed hash (high half), which
  // also give the slot's home position.
  std::vector<std::uint64_t> vcIndex;
  TEintraege eintraege;

  static SSchluessel sfnSchluessel(const std::string& stVorsatz, const CText& text);
  // The number of the entry with the key, or size() when there is none; on
  // a miss uSlot is the free slot where the key would go.
  std::size_t umfSuche(const SSchluessel& s, std::size_t& uSlot) const;
  // The entry of a plain string key; the number of entries when it has none.
  std::size_t umfFinde(const std::string& stSchluessel) const;
  void vmfWachsen();
};

}  // namespace NVelqor
