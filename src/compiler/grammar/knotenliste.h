// The child list of a statement tree node: a growing array like a vector,
// held in 16 bytes, that takes its room from and gives it back to TRaum
// and lets TRaum end each element's life. A parse makes and drops millions
// of these lists, most of them empty; an empty one is a null pointer whose
// destructor is one test.
//
// TRaum provides
//   static T* pfnHolen(std::size_t n);         room for n elements (n > 0)
//   static void vfnZurueck(T* p, std::size_t n);  its return
//   static void vfnZerstoere(T* p);            ends the life of *p
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <new>
#include <stdexcept>
#include <utility>

#if defined(__GNUC__) || defined(__clang__)
#define VELQOR_NICHT_INLINE __attribute__((noinline))
#else
#define VELQOR_NICHT_INLINE
#endif

namespace NVelqor {

template <typename T, typename TRaum>
class CKnotenListe {
 public:
  typedef T value_type;
  typedef T* pointer;
  typedef const T* const_pointer;
  typedef T& reference;
  typedef const T& const_reference;
  typedef T* iterator;
  typedef const T* const_iterator;
  typedef std::reverse_iterator<iterator> reverse_iterator;
  typedef std::reverse_iterator<const_iterator> const_reverse_iterator;
  typedef std::size_t size_type;
  typedef std::ptrdiff_t difference_type;

  CKnotenListe() noexcept {}
  CKnotenListe(const CKnotenListe& x) {
    if (x.uAnzahl == 0) return;
    pDaten = TRaum::pfnHolen(x.uAnzahl);
    uPlatz = x.uAnzahl;
    try {
      for (const T& t : x) {
        ::new (static_cast<void*>(pDaten + uAnzahl)) T(t);
        ++uAnzahl;
      }
    } catch (...) {
      vmfFreigeben();
      throw;
    }
  }
  CKnotenListe(CKnotenListe&& x) noexcept : pDaten(x.pDaten), uAnzahl(x.uAnzahl), uPlatz(x.uPlatz) {
    x.pDaten = nullptr;
    x.uAnzahl = 0;
    x.uPlatz = 0;
  }
  CKnotenListe& operator=(const CKnotenListe& x) {
    if (this != &x) {
      CKnotenListe kopie(x);
      swap(kopie);
    }
    return *this;
  }
  CKnotenListe& operator=(CKnotenListe&& x) noexcept {
    if (this != &x) {
      CKnotenListe alt(std::move(x));
      swap(alt);
    }
    return *this;
  }
  ~CKnotenListe() {
    if (pDaten != nullptr) vmfFreigeben();
  }

  void swap(CKnotenListe& x) noexcept {
    std::swap(pDaten, x.pDaten);
    std::swap(uAnzahl, x.uAnzahl);
    std::swap(uPlatz, x.uPlatz);
  }
  friend void swap(CKnotenListe& a, CKnotenListe& b) noexcept { a.swap(b); }

  iterator begin() noexcept { return pDaten; }
  iterator end() noexcept { return pDaten + uAnzahl; }
  const_iterator begin() const noexcept { return pDaten; }
  const_iterator end() const noexcept { return pDaten + uAnzahl; }
  const_iterator cbegin() const noexcept { return pDaten; }
  const_iterator cend() const noexcept { return pDaten + uAnzahl; }
  reverse_iterator rbegin() noexcept { return reverse_iterator(end()); }
  reverse_iterator rend() noexcept { return reverse_iterator(begin()); }
  const_reverse_iterator rbegin() const noexcept { return const_reverse_iterator(end()); }
  const_reverse_iterator rend() const noexcept { return const_reverse_iterator(begin()); }

  size_type size() const noexcept { return uAnzahl; }
  size_type capacity() const noexcept { return uPlatz; }
  bool empty() const noexcept { return uAnzahl == 0; }
  T* data() noexcept { return pDaten; }
  const T* data() const noexcept { return pDaten; }
  T& operator[](size_type i) { return pDaten[i]; }
  const T& operator[](size_type i) const { return pDaten[i]; }
  T& front() { return pDaten[0]; }
  const T& front() const { return pDaten[0]; }
  T& back() { return pDaten[uAnzahl - 1]; }
  const T& back() const { return pDaten[uAnzahl - 1]; }

  void reserve(size_type n) {
    if (n > uPlatz) vmfUmziehen(ufnGeprueft(n));
  }

  void push_back(const T& x) { emplace_back(x); }
  void push_back(T&& x) { emplace_back(std::move(x)); }
  template <typename... TArgs>
  T& emplace_back(TArgs&&... args) {
    if (uAnzahl == uPlatz) {
      if (pDaten != nullptr) return rmfAnfuegenMitWachsen(std::forward<TArgs>(args)...);
      // The first element (most lists of a parse hold one): room for one.
      pDaten = TRaum::pfnHolen(1);
      uPlatz = 1;
    }
    T* p = ::new (static_cast<void*>(pDaten + uAnzahl)) T(std::forward<TArgs>(args)...);
    ++uAnzahl;
    return *p;
  }

  void pop_back() {
    --uAnzahl;
    TRaum::vfnZerstoere(pDaten + uAnzahl);
  }

  // Ends the life of every element; the room stays.
  void clear() noexcept {
    const std::uint32_t n = uAnzahl;
    uAnzahl = 0;
    for (std::uint32_t i = 0; i < n; ++i) TRaum::vfnZerstoere(pDaten + i);
  }

  // The elements of [first, last), a range outside this list, go in
  // before pos.
  template <typename TIter>
  iterator insert(const_iterator pos, TIter first, TIter last) {
    const size_type uStelle = static_cast<size_type>(pos - pDaten);
    const size_type k = static_cast<size_type>(std::distance(first, last));
    if (k == 0) return pDaten + uStelle;
    const size_type uAlt = uAnzahl;
    const size_type uNeu = ufnGeprueft(uAlt + k);
    if (uNeu > uPlatz) {
      // New room: the front part, the range and the rest, each moved or
      // made once.
      const size_type uPlatzNeu = ufnGeprueft(std::max(uNeu, 2 * static_cast<size_type>(uPlatz)));
      T* pNeu = TRaum::pfnHolen(uPlatzNeu);
      size_type uGemacht = 0;
      try {
        for (; first != last; ++first, ++uGemacht) ::new (static_cast<void*>(pNeu + uStelle + uGemacht)) T(*first);
      } catch (...) {
        for (size_type i = 0; i < uGemacht; ++i) TRaum::vfnZerstoere(pNeu + uStelle + i);
        TRaum::vfnZurueck(pNeu, uPlatzNeu);
        throw;
      }
      for (size_type i = 0; i < uStelle; ++i) vfnVerschieben(pDaten + i, pNeu + i);
      for (size_type i = uStelle; i < uAlt; ++i) vfnVerschieben(pDaten + i, pNeu + k + i);
      if (pDaten != nullptr) TRaum::vfnZurueck(pDaten, uPlatz);
      pDaten = pNeu;
      uAnzahl = static_cast<std::uint32_t>(uNeu);
      uPlatz = static_cast<std::uint32_t>(uPlatzNeu);
      return pDaten + uStelle;
    }
    // Room enough: the range is added at the end and turned into place.
    for (; first != last; ++first) {
      ::new (static_cast<void*>(pDaten + uAnzahl)) T(*first);
      ++uAnzahl;
    }
    std::rotate(pDaten + uStelle, pDaten + uAlt, pDaten + uAnzahl);
    return pDaten + uStelle;
  }

  iterator erase(const_iterator pos) { return erase(pos, pos + 1); }
  iterator erase(const_iterator first, const_iterator last) {
    T* pVon = pDaten + (first - pDaten);
    T* pBis = pDaten + (last - pDaten);
    if (pVon == pBis) return pVon;
    T* pNeuesEnde = std::move(pBis, end(), pVon);
    const std::uint32_t uNeu = static_cast<std::uint32_t>(pNeuesEnde - pDaten);
    const std::uint32_t uAlt = uAnzahl;
    uAnzahl = uNeu;
    for (std::uint32_t i = uNeu; i < uAlt; ++i) TRaum::vfnZerstoere(pDaten + i);
    return pVon;
  }

 private:
  static size_type ufnGeprueft(size_type n) {
    if (n > std::numeric_limits<std::uint32_t>::max()) throw std::length_error("CKnotenListe");
    return n;
  }

  // Moves *pVon to the uninitialised *pNach and ends the life of *pVon.
  static void vfnVerschieben(T* pVon, T* pNach) noexcept {
    ::new (static_cast<void*>(pNach)) T(std::move(*pVon));
    TRaum::vfnZerstoere(pVon);
  }

  void vmfUmziehen(size_type uPlatzNeu) {
    T* pNeu = TRaum::pfnHolen(uPlatzNeu);
    for (std::uint32_t i = 0; i < uAnzahl; ++i) vfnVerschieben(pDaten + i, pNeu + i);
    if (pDaten != nullptr) TRaum::vfnZurueck(pDaten, uPlatz);
    pDaten = pNeu;
    uPlatz = static_cast<std::uint32_t>(uPlatzNeu);
  }

  // The list is full: room for twice as many (one at first), the new
  // element made there first (the arguments may be elements of this list).
  // Kept out of line, so that the common case of emplace_back stays small
  // enough to be inlined where the parse makes its lists.
  template <typename... TArgs>
  VELQOR_NICHT_INLINE T& rmfAnfuegenMitWachsen(TArgs&&... args) {
    const size_type uPlatzNeu = ufnGeprueft(uPlatz == 0 ? 1 : 2 * static_cast<size_type>(uPlatz));
    T* pNeu = TRaum::pfnHolen(uPlatzNeu);
    T* p;
    try {
      p = ::new (static_cast<void*>(pNeu + uAnzahl)) T(std::forward<TArgs>(args)...);
    } catch (...) {
      TRaum::vfnZurueck(pNeu, uPlatzNeu);
      throw;
    }
    for (std::uint32_t i = 0; i < uAnzahl; ++i) vfnVerschieben(pDaten + i, pNeu + i);
    if (pDaten != nullptr) TRaum::vfnZurueck(pDaten, uPlatz);
    pDaten = pNeu;
    uPlatz = static_cast<std::uint32_t>(uPlatzNeu);
    ++uAnzahl;
    return *p;
  }

  void vmfFreigeben() noexcept {
    clear();
    TRaum::vfnZurueck(pDaten, uPlatz);
    pDaten = nullptr;
    uPlatz = 0;
  }

  T* pDaten = nullptr;
  std::uint32_t uAnzahl = 0;
  std::uint32_t uPlatz = 0;
};

}  // namespace NVelqor
