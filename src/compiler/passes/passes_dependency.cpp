// The dependency order of the ordering pass: every object before the objects
// of its dependency list, placed exactly where the plain scan places them.
//
// The plain scan goes through the vector from the front; an object that has
// a dependent in front of it changes places with the foremost one, and the
// scan goes on right behind that place. On a chain of operators (created
// before their operands, each the dependent of the next) it swaps about n²/2
// times and looks at about n³/6 places. Here the same result is computed
// with work that follows the structure instead:
//
// - When the scan first reaches a place j, every place in front of it is in
//   order, and nothing behind j has moved yet. What happens until it first
//   reaches j + 1 is the insertion of the object X at j into the ordered
//   front part.
// - X changes places with its foremost dependent M (at m). Behind m the only
//   objects now out of order are those that have X as a dependent; each is
//   inserted in turn, in the order of the places, and then M (now at j).
// - When no such object lies between m and j, the insertion is a rotation:
//   M moves to the place of its own foremost dependent, that one to the place
//   of its foremost dependent, and so on, each to a later place, until one
//   has no dependent in front of j; it stays at j. An object whose foremost
//   dependent stands right behind it only shifts by one place, so a run of
//   such objects moves as a whole: in a linked list it does not move at all,
//   the object coming in is linked in front of the run and the last object
//   of the run leaves for the next one.
//
// The objects form a linked list whose labels (64-bit, increasing along the
// list) stand for the places; a list kept of the objects whose foremost
// dependent does not stand right behind them finds the end of a run.
#include <algorithm>
#include <cstdint>
#include <set>
#include <unordered_map>
#include <vector>

#include "compiler/passes/passes.h"

namespace NVelqor {
namespace {

constexpr int kiKein = -1;
constexpr std::size_t kuOhneGrenze = static_cast<std::size_t>(-1);

class COrdnung {
 public:
  void vmfBereit(const std::vector<CObjekt*>& vc) { bmfBereit(vc); }
  bool bmfBereit(const std::vector<CObjekt*>& vc);
  // Inserts the objects from place uAb on; the places in front of it are in
  // order already.
  void vmfOrdne(std::vector<CObjekt*>& vc, std::size_t uAb);

 private:
  struct SLabelKleiner {
    const std::vector<std::uint64_t>* pvcLabel;
    bool operator()(int a, int b) const { return (*pvcLabel)[a] < (*pvcLabel)[b]; }
  };
  typedef std::set<int, SLabelKleiner> TMenge;

  int n = 0;
  std::vector<CObjekt*> vcObjekt;                // by number
  std::vector<std::vector<int> > vcVorgaenger;  // objects that list this one (each once)
  std::vector<std::uint64_t> vcLabel;           // increasing along the list
  std::vector<int> vcVor, vcNach;               // the list
  int iKopf = kiKein, iSchwanz = kiKein;
  std::vector<TMenge> vcAbhaengige;  // the dependents, by place
  // Whether the foremost dependent stands right behind the object; the
  // objects for which it does not, by place.
  std::vector<bool> vcDicht;
  std::vector<bool> vcAngemeldet;  // in the ordered lists (not while it moves)
  TMenge setUndicht{SLabelKleiner{&vcLabel}};
  std::vector<int> vcArbeit;  // insertions still to do, the last one first

  int ifmErster(int i) const { return vcAbhaengige[i].empty() ? kiKein : *vcAbhaengige[i].begin(); }
  void vmfDichte(int i);
  void vmfLoesen(int i);
  void vmfVerbinden(int i, int iNach);
  void vmfNeuesLabel(int i);
  void vmfAbmelden(int i, std::vector<int>& vcBetroffen);
  void vmfAnmelden(int i, std::vector<int>& vcBetroffen);
  void vmfVerschiebeVor(int i, int iNach);
  void vmfTausche(int a, int b);
  void vmfEinfuegen(int x);
  void vmfRotation(int x, int m);
};

bool COrdnung::bmfBereit(const std::vector<CObjekt*>& vc) {
  // Numbered by place; the vector holds every object once (checked by the
  // caller).
  CObjektVektor::vfnPositionenMerken(vc);
  vcObjekt = vc;
  n = static_cast<int>(vc.size());
  const std::size_t u = static_cast<std::size_t>(n);
  vcLabel.resize(u);
  vcVor.resize(u);
  vcNach.resize(u);
  vcVorgaenger.resize(u);
  vcAbhaengige.assign(u, TMenge(SLabelKleiner{&vcLabel}));
  vcDicht.assign(u, false);
  vcAngemeldet.assign(u, true);
  for (int i = 0; i < n; ++i) {
    vcLabel[i] = static_cast<std::uint64_t>(i + 1) << 36;
    vcVor[i] = i - 1;
    vcNach[i] = i + 1 < n ? i + 1 : kiKein;
  }
  iKopf = n > 0 ? 0 : kiKein;
  iSchwanz = n - 1;
  for (int i = 0; i < n; ++i) {
    for (const CObjekt* pAbh : vcObjekt[i]->vcAbhaengigkeiten) {
      const std::size_t uAbh = CObjektVektor::ufnGemerktePosition(vc, pAbh);
      if (uAbh == vc.size()) continue;  // not in the vector (or null)
      const int iAbh = static_cast<int>(uAbh);
      if (vcAbhaengige[i].insert(iAbh).second) vcVorgaenger[iAbh].push_back(i);
    }
  }
  for (int i = 0; i < n; ++i) {
    const int iErster = ifmErster(i);
    vcDicht[i] = iErster != kiKein && iErster == vcNach[i];
    if (!vcDicht[i]) setUndicht.insert(i);
  }
  return true;
}

void COrdnung::vmfDichte(int i) {
  if (!vcAngemeldet[i]) return;
  const int iErster = ifmErster(i);
  const bool bDicht = iErster != kiKein && iErster == vcNach[i];
  if (bDicht == vcDicht[i]) return;
  if (bDicht) {
    setUndicht.erase(i);
  } else {
    setUndicht.insert(i);
  }
  vcDicht[i] = bDicht;
}

void COrdnung::vmfLoesen(int i) {
  const int v = vcVor[i], w = vcNach[i];
  if (v != kiKein) {
    vcNach[v] = w;
  } else {
    iKopf = w;
  }
  if (w != kiKein) {
    vcVor[w] = v;
  } else {
    iSchwanz = v;
  }
  vcVor[i] = vcNach[i] = kiKein;
}

// Links i in front of iNach, or at the end for kiKein.
void COrdnung::vmfVerbinden(int i, int iNach) {
  const int v = iNach == kiKein ? iSchwanz : vcVor[iNach];
  vcVor[i] = v;
  vcNach[i] = iNach;
  if (v != kiKein) {
    vcNach[v] = i;
  } else {
    iKopf = i;
  }
  if (iNach != kiKein) {
    vcVor[iNach] = i;
  } else {
    iSchwanz = i;
  }
}

// A label between the neighbours. Without room, the labels of the
// smallest aligned range around the place that is thin enough are spread
// out evenly; the order of the list stays as it is.
void COrdnung::vmfNeuesLabel(int i) {
  const int v = vcVor[i], w = vcNach[i];
  const std::uint64_t uUnten = v == kiKein ? 0 : vcLabel[v];
  const std::uint64_t uOben = w == kiKein ? (std::uint64_t(1) << 62) : vcLabel[w];
  if (uOben - uUnten >= 2) {
    vcLabel[i] = uUnten + (uOben - uUnten) / 2;
    return;
  }
  for (int iBit = 1; iBit <= 62; ++iBit) {
    const std::uint64_t uBreite = std::uint64_t(1) << iBit;
    const std::uint64_t uAnfang = uUnten & ~(uBreite - 1);
    const std::uint64_t uEnde = uAnfang + uBreite;  // exclusive
    // The objects whose labels lie in the range, with i among them.
    int iErster = i, iLetzter = i;
    std::uint64_t uAnzahl = 1;
    while (vcVor[iErster] != kiKein && vcLabel[vcVor[iErster]] >= uAnfang) {
      iErster = vcVor[iErster];
      ++uAnzahl;
    }
    while (vcNach[iLetzter] != kiKein && vcLabel[vcNach[iLetzter]] < uEnde) {
      iLetzter = vcNach[iLetzter];
      ++uAnzahl;
    }
    if ((uAnzahl + 1) * (uAnzahl + 1) > uBreite) continue;
    const std::uint64_t uSchritt = uBreite / (uAnzahl + 1);
    std::uint64_t uLabel = uAnfang;
    for (int k = iErster;; k = vcNach[k]) {
      uLabel += uSchritt;
      vcLabel[k] = uLabel;
      if (k == iLetzter) break;
    }
    return;
  }
}

// Before i gets another label: out of the ordered lists; the objects whose
// flag may change are noted.
void COrdnung::vmfAbmelden(int i, std::vector<int>& vcBetroffen) {
  for (int p : vcVorgaenger[i]) {
    vcAbhaengige[p].erase(i);
    vcBetroffen.push_back(p);
  }
  if (!vcDicht[i]) setUndicht.erase(i);
  vcDicht[i] = true;  // not in setUndicht
  vcAngemeldet[i] = false;
  vcBetroffen.push_back(i);
  if (vcVor[i] != kiKein) vcBetroffen.push_back(vcVor[i]);
}

void COrdnung::vmfAnmelden(int i, std::vector<int>& vcBetroffen) {
  for (int p : vcVorgaenger[i]) vcAbhaengige[p].insert(i);
  vcAngemeldet[i] = true;
  if (vcVor[i] != kiKein) vcBetroffen.push_back(vcVor[i]);
}

void COrdnung::vmfVerschiebeVor(int i, int iNach) {
  if (i == iNach || vcNach[i] == iNach) return;
  std::vector<int> vcBetroffen;
  vmfAbmelden(i, vcBetroffen);
  vmfLoesen(i);
  vmfVerbinden(i, iNach);
  vmfNeuesLabel(i);
  vmfAnmelden(i, vcBetroffen);
  for (int k : vcBetroffen) vmfDichte(k);
}

// a and b change places, each taking the other's label.
void COrdnung::vmfTausche(int a, int b) {
  std::vector<int> vcBetroffen;
  vmfAbmelden(a, vcBetroffen);
  vmfAbmelden(b, vcBetroffen);
  const std::uint64_t uA = vcLabel[a], uB = vcLabel[b];
  // The two list places are exchanged; neighbours that are the other one
  // become the object itself.
  int va = vcVor[a], na = vcNach[a], vb = vcVor[b], nb = vcNach[b];
  if (va == b) va = a;
  if (na == b) na = a;
  if (vb == a) vb = b;
  if (nb == a) nb = b;
  vcVor[a] = vb;
  vcNach[a] = nb;
  vcVor[b] = va;
  vcNach[b] = na;
  for (int i : {a, b}) {
    if (vcVor[i] != kiKein) {
      vcNach[vcVor[i]] = i;
    } else {
      iKopf = i;
    }
    if (vcNach[i] != kiKein) {
      vcVor[vcNach[i]] = i;
    } else {
      iSchwanz = i;
    }
  }
  vcLabel[a] = uB;
  vcLabel[b] = uA;
  vmfAnmelden(a, vcBetroffen);
  vmfAnmelden(b, vcBetroffen);
  for (int k : vcBetroffen) vmfDichte(k);
}

void COrdnung::vmfEinfuegen(int x) {
  const int m = ifmErster(x);
  if (m == kiKein || vcLabel[m] >= vcLabel[x]) return;
  // Objects between m and x that have x as a dependent: they are out of
  // order once x stands at m.
  std::vector<int> vcDazwischen;
  for (int p : vcVorgaenger[x]) {
    if (vcLabel[p] > vcLabel[m] && vcLabel[p] < vcLabel[x]) vcDazwischen.push_back(p);
  }
  if (vcDazwischen.empty()) {
    vmfRotation(x, m);
    return;
  }
  std::sort(vcDazwischen.begin(), vcDazwischen.end(), [this](int a, int b) { return vcLabel[a] < vcLabel[b]; });
  vmfTausche(x, m);
  vcArbeit.push_back(m);
  for (auto it = vcDazwischen.rbegin(); it != vcDazwischen.rend(); ++it) vcArbeit.push_back(*it);
}

void COrdnung::vmfRotation(int x, int m) {
  // The path: runs of objects, each run ending at an object whose foremost
  // dependent does not stand right behind it; that dependent begins the
  // next run, until one has no dependent in front of x.
  struct SLauf {
    int iAnfang, iEnde;
  };
  std::vector<SLauf> vcLaeufe;
  for (int iAktuell = m;;) {
    const int iEnde = *setUndicht.lower_bound(iAktuell);
    vcLaeufe.push_back({iAktuell, iEnde});
    const int iWeiter = ifmErster(iEnde);
    if (iWeiter == kiKein || vcLabel[iWeiter] > vcLabel[x]) break;
    iAktuell = iWeiter;
  }
  // x comes in front of the first run, the end of each run in front of the
  // next one, the end of the last in x's place.
  const int iHinter = vcNach[x];
  vmfVerschiebeVor(x, vcLaeufe.front().iAnfang);
  for (std::size_t k = 0; k + 1 < vcLaeufe.size(); ++k) vmfVerschiebeVor(vcLaeufe[k].iEnde, vcLaeufe[k + 1].iAnfang);
  vmfVerschiebeVor(vcLaeufe.back().iEnde, iHinter);
}

void COrdnung::vmfOrdne(std::vector<CObjekt*>& vc, std::size_t uAb) {
  // Each object in its first order is inserted in turn.
  for (int x = static_cast<int>(uAb); x < n; ++x) {
    vcArbeit.push_back(x);
    while (!vcArbeit.empty()) {
      const int i = vcArbeit.back();
      vcArbeit.pop_back();
      vmfEinfuegen(i);
    }
  }
  std::size_t u = 0;
  for (int k = iKopf; k != kiKein; k = vcNach[k]) vc[u++] = vcObjekt[k];
}

// The plain scan, for a vector that holds an object twice or a null entry.
void vfnSchlichteOrdnung(std::vector<CObjekt*>& vc) {
  std::unordered_map<const CObjekt*, std::size_t> mpPlatz;
  for (std::size_t i = 0; i < vc.size(); ++i) mpPlatz[vc[i]] = i;
  std::size_t i = 0;
  while (i < vc.size()) {
    std::size_t uKleinste = vc.size();
    if (vc[i] != nullptr) {
      for (const CObjekt* pAbh : vc[i]->vcAbhaengigkeiten) {
        const auto it = mpPlatz.find(pAbh);
        if (pAbh != nullptr && it != mpPlatz.end()) uKleinste = std::min(uKleinste, it->second);
      }
    }
    if (uKleinste < i) {
      std::swap(vc[i], vc[uKleinste]);
      mpPlatz[vc[i]] = i;
      mpPlatz[vc[uKleinste]] = uKleinste;
      i = uKleinste + 1;
    } else {
      ++i;
    }
  }
}

// The dependency lists of a vector that holds every object once, copied as
// numbers (the places in the vector), so that the steps below look at small
// tables instead of the objects. Each list keeps its entries in order; a
// null entry and an object outside the vector keep their place as kuNull
// and kuAussen.
constexpr std::uint32_t kuNull = static_cast<std::uint32_t>(-1);
constexpr std::uint32_t kuAussen = static_cast<std::uint32_t>(-2);

struct SZahlGraph {
  std::vector<std::uint32_t> vcAnfang;  // where the list of each number begins; one more at the end
  std::vector<std::uint32_t> vcZiel;
};

// Notes the place of every object (as CObjektVektor::vfnPositionenMerken)
// and tells whether the places are a numbering of the objects: false when
// the vector holds a null entry or an object twice. The second place of an
// object finds the first one noted, so one walk does both.
bool bfnPlaetzeNummerieren(const std::vector<CObjekt*>& vc) {
  bool bNummerierung = true;
  for (std::size_t i = 0; i < vc.size(); ++i) {
    const CObjekt* p = vc[i];
    if (p == nullptr) {
      bNummerierung = false;
      continue;
    }
    const std::size_t u = CObjektVektor::ufnGemerktePosition(vc, p);
    if (u == i) continue;
    if (u < vc.size()) bNummerierung = false;
    CObjektVektor::vfnMerken(p, i);
  }
  return bNummerierung;
}

// The graph of a vector whose places are a numbering and are noted
// (bfnPlaetzeNummerieren).
void vfnZahlGraph(const std::vector<CObjekt*>& vc, SZahlGraph& g) {
  const std::size_t n = vc.size();
  g.vcAnfang.assign(n + 1, 0);
  g.vcZiel.clear();
  for (std::size_t i = 0; i < n; ++i) {
    for (const CObjekt* pAbh : vc[i]->vcAbhaengigkeiten) {
      const std::size_t u = CObjektVektor::ufnGemerktePosition(vc, pAbh);
      g.vcZiel.push_back(pAbh == nullptr ? kuNull : u < n ? static_cast<std::uint32_t>(u) : kuAussen);
    }
    g.vcAnfang[i + 1] = static_cast<std::uint32_t>(g.vcZiel.size());
  }
}

enum EZustand : char { eNeu = 0, eOffen, eFertig };

// The cycle search of vfnZyklenEntfernen on the graph of the vector: the
// objects of the vector have their state by number and their lists from the
// graph, an object outside the vector has its state in a table and its list
// from the object. Returns whether an entry was dropped (the graph then no
// longer matches the lists).
bool bfnZyklenImGraph(const std::vector<CObjekt*>& vc, const SZahlGraph& g) {
  const std::size_t n = vc.size();
  std::vector<EZustand> vcZustand(n, eNeu);
  std::unordered_map<const CObjekt*, EZustand> mpAussen;
  struct SRahmen {
    std::uint32_t uNummer;  // the object of the vector, kuAussen for one outside
    CObjekt* pAussen;
    std::size_t uNaechste;   // next entry of the list (of the graph for an object of the vector)
    std::size_t uGeloescht;  // entries of the list dropped so far (object of the vector)
  };
  std::vector<SRahmen> vcStapel;
  bool bGeloescht = false;
  for (std::uint32_t uStart = 0; uStart < n; ++uStart) {
    if (vcZustand[uStart] != eNeu) continue;
    vcZustand[uStart] = eOffen;
    vcStapel.push_back({uStart, nullptr, 0, 0});
    while (!vcStapel.empty()) {
      SRahmen& rahmen = vcStapel.back();
      std::uint32_t uZiel = kuAussen;
      CObjekt* pZiel = nullptr;
      if (rahmen.pAussen == nullptr) {
        const std::size_t uEintrag = g.vcAnfang[rahmen.uNummer] + rahmen.uNaechste;
        if (uEintrag >= g.vcAnfang[rahmen.uNummer + 1]) {
          vcZustand[rahmen.uNummer] = eFertig;
          vcStapel.pop_back();
          continue;
        }
        uZiel = g.vcZiel[uEintrag];
        if (uZiel == kuNull) {
          ++rahmen.uNaechste;
          continue;
        }
        if (uZiel == kuAussen) pZiel = vc[rahmen.uNummer]->vcAbhaengigkeiten[rahmen.uNaechste - rahmen.uGeloescht];
      } else {
        const CObjektListe& vcAbh = rahmen.pAussen->vcAbhaengigkeiten;
        if (rahmen.uNaechste >= vcAbh.size()) {
          mpAussen[rahmen.pAussen] = eFertig;
          vcStapel.pop_back();
          continue;
        }
        pZiel = vcAbh[rahmen.uNaechste];
        if (pZiel == nullptr) {
          ++rahmen.uNaechste;
          continue;
        }
        const std::size_t u = CObjektVektor::ufnGemerktePosition(vc, pZiel);
        if (u < n) uZiel = static_cast<std::uint32_t>(u);
      }
      EZustand& eZustand = uZiel != kuAussen ? vcZustand[uZiel] : mpAussen[pZiel];
      if (eZustand == eOffen) {
        // The entry closes a cycle: it leaves the list, the search goes on
        // with the entry behind it.
        bGeloescht = true;
        if (rahmen.pAussen == nullptr) {
          CObjektListe& vcAbh = vc[rahmen.uNummer]->vcAbhaengigkeiten;
          vcAbh.erase(vcAbh.begin() + static_cast<std::ptrdiff_t>(rahmen.uNaechste - rahmen.uGeloescht));
          ++rahmen.uGeloescht;
          ++rahmen.uNaechste;
        } else {
          CObjektListe& vcAbh = rahmen.pAussen->vcAbhaengigkeiten;
          vcAbh.erase(vcAbh.begin() + static_cast<std::ptrdiff_t>(rahmen.uNaechste));
        }
      } else if (eZustand == eFertig) {
        ++rahmen.uNaechste;
      } else {
        ++rahmen.uNaechste;
        eZustand = eOffen;
        vcStapel.push_back({uZiel, uZiel == kuAussen ? pZiel : nullptr, 0, 0});
      }
    }
  }
  return bGeloescht;
}

// The same search on any vector (an object twice, null entries), the state
// of an object by its noted place or in a table.
void vfnZyklenZeigerweise(const std::vector<CObjekt*>& vcObjekte) {
  CObjektVektor::vfnPositionenMerken(vcObjekte);
  std::vector<EZustand> vcZustand(vcObjekte.size(), eNeu);
  std::unordered_map<const CObjekt*, EZustand> mpAndere;
  auto zustand = [&](const CObjekt* p) -> EZustand& {
    const std::size_t u = CObjektVektor::ufnGemerktePosition(vcObjekte, p);
    return u < vcZustand.size() ? vcZustand[u] : mpAndere[p];
  };
  struct SRahmen {
    CObjekt* pObjekt;
    std::size_t uNaechste;
  };
  std::vector<SRahmen> vcStapel;
  for (CObjekt* pStart : vcObjekte) {
    if (pStart == nullptr || zustand(pStart) != eNeu) continue;
    zustand(pStart) = eOffen;
    vcStapel.push_back({pStart, 0});
    while (!vcStapel.empty()) {
      SRahmen& rahmen = vcStapel.back();
      CObjektListe& vcAbh = rahmen.pObjekt->vcAbhaengigkeiten;
      if (rahmen.uNaechste >= vcAbh.size()) {
        zustand(rahmen.pObjekt) = eFertig;
        vcStapel.pop_back();
        continue;
      }
      CObjekt* pAbh = vcAbh[rahmen.uNaechste];
      if (pAbh == nullptr) {
        ++rahmen.uNaechste;
        continue;
      }
      EZustand& eZustand = zustand(pAbh);
      if (eZustand == eOffen) {
        vcAbh.erase(vcAbh.begin() + static_cast<std::ptrdiff_t>(rahmen.uNaechste));
      } else if (eZustand == eFertig) {
        ++rahmen.uNaechste;
      } else {
        ++rahmen.uNaechste;
        eZustand = eOffen;
        vcStapel.push_back({pAbh, 0});
      }
    }
  }
}

// The insertions done place by place, one swap at a time. Cheap while few
// objects are out of order; a long chain makes as many swaps as the plain
// scan (though not its useless looks), so the work is counted and, past a
// budget, the caller goes on with COrdnung from the first place not yet
// inserted (uAb). The objects are numbered by their first place (the
// numbers of the graph), so the swaps look at nothing but small tables.
bool bfnEinzeln(std::vector<CObjekt*>& vc, const SZahlGraph& g, std::size_t& uAb, std::size_t uBudget) {
  const std::size_t n = vc.size();
  const std::vector<std::uint32_t>& vcAbhAnfang = g.vcAnfang;
  const std::vector<std::uint32_t>& vcAbh = g.vcZiel;
  // The number of listings of each object, and the objects that list each
  // one (a repeated listing repeats it).
  std::vector<std::uint32_t> vcAnfang(n + 1, 0);
  for (std::uint32_t u : vcAbh)
    if (u < n) ++vcAnfang[u + 1];
  for (std::size_t i = 0; i < n; ++i) vcAnfang[i + 1] += vcAnfang[i];
  std::vector<std::uint32_t> vcVorgaenger(vcAnfang[n]);
  {
    std::vector<std::uint32_t> vcFrei(vcAnfang.begin(), vcAnfang.end() - 1);
    for (std::size_t i = 0; i < n; ++i) {
      for (std::size_t k = vcAbhAnfang[i]; k < vcAbhAnfang[i + 1]; ++k)
        if (vcAbh[k] < n) vcVorgaenger[vcFrei[vcAbh[k]]++] = static_cast<std::uint32_t>(i);
    }
  }
  if (uBudget == kuOhneGrenze) uBudget = 16 * (n + vcAnfang[n]) + 200000;
  std::size_t uArbeit = 0;
  // The place of each number, and the number at each place.
  std::vector<std::uint32_t> vcPlatz(n), vcNummer(n);
  for (std::size_t i = 0; i < n; ++i) vcPlatz[i] = vcNummer[i] = static_cast<std::uint32_t>(i);
  auto platz = [&](std::uint32_t u) -> std::size_t { return u < n ? vcPlatz[u] : n; };
  // The objects in their new order, with their places noted.
  auto zurueck = [&]() {
    const std::vector<CObjekt*> vcVorher(vc);
    for (std::size_t i = 0; i < n; ++i) vc[i] = vcVorher[vcNummer[i]];
    CObjektVektor::vfnPositionenMerken(vc);
  };
  std::vector<std::uint32_t> vcArbeit;
  std::vector<std::uint32_t> vcDazwischen;
  for (std::size_t j = 0; j < n; ++j) {
    if (uArbeit > uBudget) {
      uAb = j;
      zurueck();
      return false;
    }
    vcArbeit.push_back(vcNummer[j]);
    while (!vcArbeit.empty()) {
      const std::uint32_t x = vcArbeit.back();
      vcArbeit.pop_back();
      const std::size_t q = vcPlatz[x];
      std::size_t m = n;
      for (std::size_t k = vcAbhAnfang[x]; k < vcAbhAnfang[x + 1]; ++k) m = std::min(m, platz(vcAbh[k]));
      uArbeit += vcAbhAnfang[x + 1] - vcAbhAnfang[x] + 1;
      if (m >= q) continue;
      // Objects between m and q that have x as a dependent.
      vcDazwischen.clear();
      for (std::size_t k = vcAnfang[x]; k < vcAnfang[x + 1]; ++k) {
        const std::size_t p = vcPlatz[vcVorgaenger[k]];
        if (p > m && p < q) vcDazwischen.push_back(vcVorgaenger[k]);
      }
      uArbeit += vcAnfang[x + 1] - vcAnfang[x];
      std::sort(vcDazwischen.begin(), vcDazwischen.end(),
                [&](std::uint32_t a, std::uint32_t b) { return vcPlatz[a] < vcPlatz[b]; });
      vcDazwischen.erase(std::unique(vcDazwischen.begin(), vcDazwischen.end()), vcDazwischen.end());
      const std::uint32_t uM = vcNummer[m];
      std::swap(vcNummer[m], vcNummer[q]);
      vcPlatz[vcNummer[m]] = static_cast<std::uint32_t>(m);
      vcPlatz[vcNummer[q]] = static_cast<std::uint32_t>(q);
      vcArbeit.push_back(uM);
      vcArbeit.insert(vcArbeit.end(), vcDazwischen.rbegin(), vcDazwischen.rend());
    }
  }
  zurueck();
  return true;
}

}  // namespace

void vfnAbhaengigkeitsOrdnung(std::vector<CObjekt*>& vcObjekte) { vfnAbhaengigkeitsOrdnung(vcObjekte, kuOhneGrenze); }

namespace {

// The order on a vector whose graph g is made (and still matches its lists).
void vfnOrdnungImGraph(std::vector<CObjekt*>& vcObjekte, const SZahlGraph& g, std::size_t uArbeit) {
  std::size_t uAb = 0;
  if (bfnEinzeln(vcObjekte, g, uAb, uArbeit)) return;  // the places are noted
  COrdnung ordnung;
  ordnung.vmfBereit(vcObjekte);
  ordnung.vmfOrdne(vcObjekte, uAb);
  CObjektVektor::vfnPositionenMerken(vcObjekte);
}

}  // namespace

void vfnAbhaengigkeitsOrdnung(std::vector<CObjekt*>& vcObjekte, std::size_t uArbeit) {
  if (!bfnPlaetzeNummerieren(vcObjekte)) {
    // An object twice, or a null entry: the places are no list.
    vfnSchlichteOrdnung(vcObjekte);
    return;
  }
  SZahlGraph g;
  vfnZahlGraph(vcObjekte, g);
  vfnOrdnungImGraph(vcObjekte, g, uArbeit);
}

void vfnZyklenEntfernen(const std::vector<CObjekt*>& vcObjekte) {
  if (!bfnPlaetzeNummerieren(vcObjekte)) {
    vfnZyklenZeigerweise(vcObjekte);
    return;
  }
  SZahlGraph g;
  vfnZahlGraph(vcObjekte, g);
  bfnZyklenImGraph(vcObjekte, g);
}

void vfnZyklenUndOrdnung(std::vector<CObjekt*>& vcObjekte) {
  if (!bfnPlaetzeNummerieren(vcObjekte)) {
    vfnZyklenZeigerweise(vcObjekte);
    vfnSchlichteOrdnung(vcObjekte);
    CObjektVektor::vfnPositionenMerken(vcObjekte);
    return;
  }
  SZahlGraph g;
  vfnZahlGraph(vcObjekte, g);
  // A dropped entry changes the lists: the graph is made again.
  if (bfnZyklenImGraph(vcObjekte, g)) vfnZahlGraph(vcObjekte, g);
  vfnOrdnungImGraph(vcObjekte, g, kuOhneGrenze);
}

}  // namespace NVelqor
