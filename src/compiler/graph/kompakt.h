// Compact members of the objects of the graph. A program at the object
// limit holds some 65,000 objects, and most of them leave several of their
// lists empty or short; these members cost one pointer each while empty
// instead of the three or six of a std::vector or std::map, and the memory
// of every object is fresh memory that the system has to clear first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iosfwd>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <string_view>
#include <vector>

namespace NVelqor {

class CObjekt;

// The blocks of the lists below. Small blocks come from slabs of the
// store, one free list per size (room for 2, 4, 8 ... 64 entries), so a
// list of one or two entries costs 24 bytes and no call of the heap; larger
// ones come from the heap. The compiler runs in one thread.
namespace NListenSpeicher {
// A block of uBytes bytes (a multiple of 8) for room of uPlatz entries.
void* pfnHolen(std::size_t uPlatz, std::size_t uBytes);
void vfnZurueck(void* p, std::size_t uPlatz, std::size_t uBytes);
}  // namespace NListenSpeicher

// A list of object pointers: one field of a pointer's size. An empty list
// holds nothing, a list of one entry holds that entry in the field itself
// (most objects have one parent, one dependent, one or two parameters),
// a longer one a block with count, room and entries together, its address
// in the field marked by its lowest bit (blocks lie on 8-byte bounds, so
// no entry has that bit; a null entry always goes into a block). Used as a
// std::vector of pointers is, for the calls the graph makes of it; as with
// a vector, any change may move the entries, and so may moving the list.
class CObjektListe {
 public:
  using value_type = CObjekt*;
  using size_type = std::size_t;
  using iterator = CObjekt**;
  using const_iterator = CObjekt* const*;
  using reverse_iterator = std::reverse_iterator<iterator>;
  using const_reverse_iterator = std::reverse_iterator<const_iterator>;

  CObjektListe() = default;
  CObjektListe(std::initializer_list<CObjekt*> il) { vmfAnhaengen(il.begin(), il.size()); }
  CObjektListe(const CObjektListe& andere) { vmfAnhaengen(andere.begin(), andere.size()); }
  CObjektListe(CObjektListe&& andere) noexcept : pFeld(andere.pFeld) { andere.pFeld = nullptr; }
  CObjektListe& operator=(const CObjektListe& andere);
  CObjektListe& operator=(CObjektListe&& andere) noexcept;
  CObjektListe& operator=(std::initializer_list<CObjekt*> il);
  CObjektListe& operator=(const std::vector<CObjekt*>& vc);
  ~CObjektListe() { vmfFreigeben(); }

  std::size_t size() const {
    if (pFeld == nullptr) return 0;
    const SKopf* pKopf = pmfKopf();
    return pKopf == nullptr ? 1 : pKopf->uAnzahl;
  }
  bool empty() const { return size() == 0; }
  iterator begin() { return pfmDaten(); }
  iterator end() { return pfmDaten() + size(); }
  const_iterator begin() const { return pfmDaten(); }
  const_iterator end() const { return pfmDaten() + size(); }
  reverse_iterator rbegin() { return reverse_iterator(end()); }
  reverse_iterator rend() { return reverse_iterator(begin()); }
  const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
  const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }
  CObjekt*& operator[](std::size_t i) { return pfmDaten()[i]; }
  CObjekt* operator[](std::size_t i) const { return pfmDaten()[i]; }
  CObjekt*& front() { return pfmDaten()[0]; }
  CObjekt* front() const { return pfmDaten()[0]; }
  CObjekt*& back() { return pfmDaten()[size() - 1]; }
  CObjekt* back() const { return pfmDaten()[size() - 1]; }
  // Throws std::out_of_range for a position past the end, as std::vector::at does.
  CObjekt*& at(std::size_t i);
  CObjekt* at(std::size_t i) const;

  void push_back(CObjekt* p);
  void pop_back();
  // Removes the entries [itVon, itBis) or the one at it; the entries behind
  // them move up. Returns the position after the removed ones.
  iterator erase(const_iterator itVon, const_iterator itBis);
  iterator erase(const_iterator it) { return erase(it, it + 1); }
  // Empties the list and gives its block back.
  void clear() { vmfFreigeben(); }
  // The entries as a std::vector.
  std::vector<CObjekt*> vcmfKopie() const { return std::vector<CObjekt*>(begin(), end()); }

  friend bool operator==(const CObjektListe& a, const CObjektListe& b);
  friend bool operator==(const CObjektListe& a, const std::vector<CObjekt*>& b);
  friend bool operator==(const std::vector<CObjekt*>& a, const CObjektListe& b) { return b == a; }
  template <typename T>
  friend bool operator!=(const CObjektListe& a, const T& b) {
    return !(a == b);
  }

 private:
  struct SKopf {
    std::uint32_t uAnzahl;
    std::uint32_t uPlatz;
  };
  static constexpr std::uintptr_t kuBlockMarke = 1;
  // nullptr: empty; a block's address with kuBlockMarke; else the one entry.
  CObjekt* pFeld = nullptr;

  SKopf* pmfKopf() const {
    const std::uintptr_t u = reinterpret_cast<std::uintptr_t>(pFeld);
    return (u & kuBlockMarke) != 0 ? reinterpret_cast<SKopf*>(u & ~kuBlockMarke) : nullptr;
  }
  // The entries of a block: they follow its head in the same allocation,
  // so their address is counted in bytes from the block's own start.
  static CObjekt** pfnEintraege(SKopf* pKopf) {
    return reinterpret_cast<CObjekt**>(reinterpret_cast<unsigned char*>(pKopf) + sizeof(SKopf));
  }
  CObjekt** pfmDaten() const {
    if (pFeld == nullptr) return nullptr;
    SKopf* pKopf = pmfKopf();
    return pKopf == nullptr ? const_cast<CObjekt**>(&pFeld) : pfnEintraege(pKopf);
  }
  static bool bfnEinzeln(const CObjekt* p) {
    return p != nullptr && (reinterpret_cast<std::uintptr_t>(p) & kuBlockMarke) == 0;
  }
  void vmfAnhaengen(const CObjekt* const* p, std::size_t n);
  // Room for uMindestens entries in a block (the one entry of the field
  // moves into it). Returns the block, which callers use directly instead
  // of reading it back from the marked field: the compiler cannot follow
  // the mark through the integer and would see a null block there.
  SKopf* pmfPlatz(std::size_t uMindestens);
  void vmfFreigeben();
};

// A text that most objects leave empty (the value of a constant): one
// pointer, the text on the heap only while there is one. Used as the
// std::string it holds.
class CWertText {
 public:
  CWertText() = default;
  CWertText(const CWertText& andere) : pText(andere.pText ? std::make_unique<std::string>(*andere.pText) : nullptr) {}
  CWertText(CWertText&&) noexcept = default;
  CWertText& operator=(const CWertText& andere) { return *this = andere.str(); }
  CWertText& operator=(CWertText&&) noexcept = default;
  CWertText& operator=(const std::string& st);
  CWertText& operator=(const char* kst) { return *this = std::string(kst); }

  const std::string& str() const { return pText ? *pText : kstLeer; }
  operator const std::string&() const { return str(); }  // NOLINT: a text is a string
  bool empty() const { return !pText; }
  std::size_t size() const { return str().size(); }
  const char* data() const { return str().data(); }
  const char* c_str() const { return str().c_str(); }

  friend bool operator==(const CWertText& a, const std::string& b) { return a.str() == b; }
  // Joined with strings as a string is.
  friend std::string operator+(const std::string& a, const CWertText& b) { return a + b.str(); }
  friend std::string operator+(std::string&& a, const CWertText& b) { return std::move(a) + b.str(); }
  friend std::string operator+(const char* a, const CWertText& b) { return a + b.str(); }
  friend std::string operator+(const CWertText& a, const std::string& b) { return a.str() + b; }
  friend std::string operator+(const CWertText& a, const char* b) { return a.str() + b; }
  friend bool operator==(const std::string& a, const CWertText& b) { return a == b.str(); }
  friend bool operator==(const CWertText& a, const char* b) { return a.str() == b; }
  template <typename T>
  friend bool operator!=(const CWertText& a, const T& b) {
    return !(a == b);
  }
  friend std::ostream& operator<<(std::ostream& os, const CWertText& t) { return os << t.str(); }

 private:
  static const std::string kstLeer;
  std::unique_ptr<std::string> pText;  // never an empty text
};

// The ESF properties of an imported group address: the columns of its
// export row by their number (NInternals::EEibEigenschaft: main group,
// middle group, address, name, type, priority, key, device list), each
// present or not. Only those objects have any; their texts stand together
// in one block with the ends of the columns, the other objects hold none.
class CEigenschaften {
 public:
  static constexpr std::size_t kuSpalten = 8;
  using TMap = std::map<std::string, std::string>;

  CEigenschaften() = default;
  CEigenschaften(const CEigenschaften& andere);
  CEigenschaften(CEigenschaften&& andere) noexcept : pBlock(andere.pBlock) { andere.pBlock = nullptr; }
  CEigenschaften& operator=(const CEigenschaften& andere);
  CEigenschaften& operator=(CEigenschaften&& andere) noexcept;
  ~CEigenschaften() { vmfFreigeben(); }

  // Number of columns present.
  std::size_t size() const;
  bool empty() const { return pBlock == nullptr; }
  bool bmfHat(std::size_t uSpalte) const {
    return pBlock != nullptr && uSpalte < kuSpalten && (static_cast<unsigned>(pBlock[kuMaske]) >> uSpalte & 1u) != 0;
  }
  // The column's text; empty when the column is absent.
  std::string_view svmfText(std::size_t uSpalte) const;
  // The columns 0 .. n-1 (n at most kuSpalten) from the texts, no others.
  void vmfSpalten(const std::string_view* psvTexte, std::size_t n);
  // One column present with the text, the others unchanged.
  void vmfSetze(std::size_t uSpalte, std::string_view svText);

  // By the column's name (NInternals::vcEIBEigenschaften); a name that
  // names no column is never present, and setting it throws
  // std::out_of_range, as at() does for a column that is absent.
  std::size_t count(const std::string& stName) const { return bmfHat(ufnSpalte(stName)) ? 1 : 0; }
  std::string at(const std::string& stName) const;
  void vmfSetze(const std::string& stName, std::string_view svText);
  // The present columns by name.
  TMap mpmfAlsMap() const;

  friend bool operator==(const CEigenschaften& a, const CEigenschaften& b);
  friend bool operator==(const CEigenschaften& a, const TMap& b) { return a.mpmfAlsMap() == b; }
  friend bool operator==(const TMap& a, const CEigenschaften& b) { return b == a; }
  template <typename T>
  friend bool operator!=(const CEigenschaften& a, const T& b) {
    return !(a == b);
  }
  // For printing in test failures.
  friend std::ostream& operator<<(std::ostream& os, const CEigenschaften& e);

 private:
  // The block: the presence of each column (a bit per column number), the
  // width of the numbers that follow (2 or 4 bytes), where each column's
  // text ends among the characters after them (an absent column is
  // empty), and the characters.
  static constexpr std::size_t kuMaske = 0;
  static constexpr std::size_t kuBreite = 1;
  static constexpr std::size_t kuEnden = 2;
  unsigned char* pBlock = nullptr;

  std::size_t umfEnde(std::size_t uSpalte) const;
  // The column of a name, kuSpalten for none.
  static std::size_t ufnSpalte(const std::string& stName);
  // A new block with the texts of the columns in uMaske.
  void vmfBauen(const std::string_view* psvTexte, std::uint8_t uMaske);
  void vmfFreigeben();
};

}  // namespace NVelqor
