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
#include <string>
#include <string_view>
#include <vector>

namespace NVelqor {

class CObjekt;

// A list of object pointers in one block: count, room and entries together;
// an empty list holds no block. Used as a std::vector of pointers is, for
// the calls the graph makes of it.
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
  CObjektListe(CObjektListe&& andere) noexcept : pBlock(andere.pBlock) { andere.pBlock = nullptr; }
  CObjektListe& operator=(const CObjektListe& andere);
  CObjektListe& operator=(CObjektListe&& andere) noexcept;
  CObjektListe& operator=(std::initializer_list<CObjekt*> il);
  ~CObjektListe() { vmfFreigeben(); }

  std::size_t size() const { return pBlock == nullptr ? 0 : pBlock->uAnzahl; }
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

  void push_back(CObjekt* p);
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
  SKopf* pBlock = nullptr;

  CObjekt** pfmDaten() const {
    return pBlock == nullptr ? nullptr : reinterpret_cast<CObjekt**>(pBlock + 1);
  }
  void vmfAnhaengen(const CObjekt* const* p, std::size_t n);
  void vmfPlatz(std::size_t uMindestens);
  void vmfFreigeben();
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
