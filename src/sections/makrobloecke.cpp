// The [Macros] blocks of a run and the lines they add to [Zarvo]
// (CMakroBloecke in sections.h).
//
// After the first block's merge two places of the source stay where they
// are for the rest of the phase: the first [Zarvo] header of the merging
// rules, and the first header-like line after it (the "rest"), before which
// the generated lines go in. What the later steps add stands between them,
// in this order:
//   - the lines that later merges move to the top of [Zarvo], those of each
//     merge before those of the merges before it;
//   - the lines of the source between the header and the rest;
//   - the "body": the lines of each expansion up to its first header-like
//     line, in the order of the expansions;
//   - the "pieces": each expansion from its first header-like line on. The
//     next expansion goes in before the first header-like line after the
//     header, that is before the newest piece, so they stand newest first.
// The first three hold no header-like line, so only the pieces hold heads
// of [Macros] that come and go, and only the newest piece can hold lines of
// an #addto [Zarvo] block (a merge moves every other such line). The ranges
// of [Macros] in the source stay as they are as long as none of them runs
// across the header and no head stands in the rest before its first
// boundary; a piece's ranges may run on through the older pieces into the
// rest. So a block costs its own lines and the piece it produced, and the
// source is put together and split once, at the end. A source laid out
// otherwise, and a run at verbose level 4 (which shows the ranges after
// every split), has every step applied to the source itself, as the merging
// operations define them.
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/options.h"
#include "sections/sections.h"
#include "types/sektionen.h"
#include "types/sektionszeilen.h"

namespace NInternalsSektionen {

namespace {

using NBasis::SQuelltext;
using NBasis::TBereich;
using NBasis::TUrsprung;
using NVelqor::bfnSektionsGrenze;
using NVelqor::SMakroBlock;

const std::size_t kuMacros = NInternals::eSekMacros;

// Lines with their origins.
struct SZeilen {
  std::vector<std::string> vcText;
  std::vector<TUrsprung> vcUrsprung;

  void vmfZeile(std::string&& stText, TUrsprung&& ursprung) {
    vcText.push_back(std::move(stText));
    vcUrsprung.push_back(std::move(ursprung));
  }
  std::size_t umfGroesse() const { return vcText.size(); }
};

// Adds a line to a block as the [Macros] collector gives it.
void vfnEintrag(const std::string& st, const TUrsprung& ursprung, SMakroBlock& block) {
  block.vcZeilen.push_back(stfnMakroEintrag(st));
  block.vcUrsprung.push_back(ursprung);
}

// ---- Every step applied to the source ------------------------------------

// The blocks taken so far. A generated "#addto [Macros]" header lands at the
// end of [Zarvo] and takes a copy number before the copies that follow
// [Zarvo], so the numbers of blocks already taken move on: counted by number
// alone, a copy whose macro writes such a header would be taken again and
// again. A block is known by the origin of its header line and by how many
// earlier headers share that origin (a file included twice gives two);
// blocks of one origin are taken in their order.
class CErledigt {
 public:
  void vmfErledigt(const TUrsprung& kopf) { ++mpAnzahl_[kopf]; }

  // The copy number (-1: [Macros] itself) of the first block of the series
  // not taken yet; false when every block is.
  bool bmfNaechster(const SQuelltext& quelle, int& k) const {
    const std::string& stName = NInternals::vcSektionen[kuMacros];
    std::map<TUrsprung, std::size_t> mpGesehen;
    for (int j = -1; j < quelle.imfKopien(stName); ++j) {
      TBereich bereich;
      if (!quelle.bmfBereich(j < 0 ? stName : stName + "_" + std::to_string(j), bereich)) continue;
      if (bereich.first == 0 || bereich.first > quelle.vcUrsprung.size()) continue;
      const TUrsprung& kopf = quelle.vcUrsprung[bereich.first - 1];
      const std::size_t uRang = mpGesehen[kopf]++;
      const auto it = mpAnzahl_.find(kopf);
      if (it == mpAnzahl_.end() || uRang >= it->second) {
        k = j;
        return true;
      }
    }
    return false;
  }

 private:
  std::map<TUrsprung, std::size_t> mpAnzahl_;
};

struct SVoll {
  CErledigt erledigt;
  // The collector's copy number: -1 for [Macros] itself.
  int k = -1;
  // The generated lines of the blocks join [Zarvo] together after the last
  // block: each block would put its lines at the same place, right behind
  // those of the block before, and they change no section. Only a generated
  // line that looks like a header could change where the next block lands
  // or what it holds; from such a line on, every block joins [Zarvo] at
  // once, the sections are split anew and the next block is the first of
  // the series not taken yet.
  bool bEinzeln = false;
  std::vector<std::string> vcAnhang;
  int iAnhangBasis = 0;
};

// The origins of the lines of a block whose first line has index iErste.
std::vector<TUrsprung> vcfnBlockUrsprung(const SQuelltext& quelle, int iErste, std::size_t uZeilen) {
  std::vector<TUrsprung> vcUrsprung;
  for (std::size_t i = 0; i < uZeilen; ++i) {
    const std::size_t uIndex = static_cast<std::size_t>(iErste) + i;
    if (uIndex < quelle.vcUrsprung.size()) vcUrsprung.push_back(quelle.vcUrsprung[uIndex]);
  }
  return vcUrsprung;
}

bool bfnVollNaechster(SQuelltext& quelle, SVoll& voll, SMakroBlock& block) {
  if (voll.bEinzeln && !voll.erledigt.bmfNaechster(quelle, voll.k)) return false;
  const int iErste = NVelqor::ifnMakros(quelle, block.vcZeilen, voll.k);
  if (iErste == 0) return false;
  const std::size_t uKopf = static_cast<std::size_t>(iErste) - 1;
  block.kopf = uKopf < quelle.vcUrsprung.size() ? quelle.vcUrsprung[uKopf] : TUrsprung(iErste - 1, "");
  voll.erledigt.vmfErledigt(block.kopf);
  block.vcUrsprung = vcfnBlockUrsprung(quelle, iErste, block.vcZeilen.size());
  // The collector leaves k at 0 after [Macros] itself, past 0 after a copy.
  block.bHaupt = voll.k == 0;
  return true;
}

void vfnVollAnhaengen(SQuelltext& quelle, SVoll& voll, std::vector<std::string>&& vcExpansion, int iLogBasis) {
  if (voll.vcAnhang.empty()) voll.iAnhangBasis = iLogBasis;
  voll.bEinzeln = voll.bEinzeln || std::any_of(vcExpansion.begin(), vcExpansion.end(), NVelqor::bfnWirktAufSektionen);
  voll.vcAnhang.insert(voll.vcAnhang.end(), std::make_move_iterator(vcExpansion.begin()),
                       std::make_move_iterator(vcExpansion.end()));
  if (!voll.bEinzeln) return;
  NVelqor::ifnAnhangSektionZARVO(quelle, voll.vcAnhang, voll.iAnhangBasis);
  voll.vcAnhang.clear();
}

// ---- Piece by piece ----------------------------------------------------------

// A head of [Macros] in a piece.
struct SKopf {
  std::size_t uZeile;
  bool bHaupt;          // [Macros] itself
  bool bAktiv = false;  // a member of the series: no earlier range holds it
  bool bGenommen = false;
};

// An expansion from its first header-like line on.
struct SStueck {
  SZeilen zeilen;
  std::vector<SKopf> vcKoepfe;
  // The first line that ends a range; the size when there is none. The heads
  // after it are members or not whatever stands before the piece.
  std::size_t uErsteGrenze = 0;
  // A range still open at the end, counted from that line on.
  bool bOffenNachGrenze = false;
  // A range of the pieces before (in the source) runs into this one.
  bool bOffenAmAnfang = false;
  // Copies that are members and not taken yet.
  std::size_t uOffen = 0;
};

// A copy of [Macros] in the source as the first merge left it.
struct SKopie {
  TBereich bereich;
  bool bVorZarvo;
};

struct SStueckweise {
  std::map<std::string, std::size_t> mpNummer;
  // The [Zarvo] header; the source's size when there is none.
  std::size_t uZarvo = 0;
  // Where the generated lines go in: the rest, or the last line when no
  // header-like line follows the header (bOhneRest); that line may have
  // gone to the top of [Zarvo] since.
  std::size_t uRest = 0;
  bool bOhneRest = false;
  bool bLetzteVerschoben = false;
  // The file name of the generated lines' origins.
  std::string stDatei;
  // The copies of the source, those before the header first; the next one
  // to take.
  std::vector<SKopie> vcKopien;
  std::size_t uVorZarvo = 0;
  std::size_t uNaechste = 0;
  // The lines that later merges moved, one entry per merge, oldest first.
  std::vector<SZeilen> vcVerschoben;
  SZeilen koerper;
  // The pieces, oldest first, and those that have copies to take.
  std::vector<SStueck> vcStuecke;
  std::set<std::size_t> setOffen;
  // The section headers in the pieces, by section.
  std::vector<int> vcSektionsKoepfe;
  // A generated [Macros] not taken yet: its piece and head.
  bool bHauptOffen = false;
  std::size_t uHauptStueck = 0;
  std::size_t uHauptKopf = 0;
  // The newest piece is not merged yet.
  bool bNeu = false;
  // Lines were generated into [Zarvo].
  bool bGeaendert = false;
};

}  // namespace

// The state of one macro phase.
struct SMakroBloecke {
  explicit SMakroBloecke(SQuelltext& q) : quelle(q) {}
  SQuelltext& quelle;
  bool bErster = true;  // no block merged yet
  bool bStueckweise = false;
  SVoll voll;
  SStueckweise stueckweise;
};

namespace {

// ---- Preparing: whether the source allows piece by piece -----------------

// The ranges of [Macros] and its copies; false when one of them runs across
// the [Zarvo] header.
bool bfnKopienAufnehmen(const SQuelltext& quelle, SStueckweise& stand) {
  const std::string& stName = NInternals::vcSektionen[kuMacros];
  TBereich bereich;
  if (quelle.bmfBereich(stName, bereich) && bereich.first <= stand.uZarvo && bereich.second > stand.uZarvo)
    return false;
  for (int j = 0; j < quelle.imfKopien(stName); ++j) {
    if (!quelle.bmfBereich(stName + "_" + std::to_string(j), bereich)) return false;
    const bool bVor = bereich.first <= stand.uZarvo;
    if (bVor && bereich.second > stand.uZarvo) return false;
    stand.vcKopien.push_back(SKopie{bereich, bVor});
    if (bVor) ++stand.uVorZarvo;
  }
  return true;
}

// Finds the header and the rest; false when a head of [Macros] stands
// between the rest and the first boundary at or after it (its range would
// depend on the pieces).
bool bfnOrteFinden(const SQuelltext& quelle, SStueckweise& stand) {
  const std::vector<std::string>& vcZeilen = quelle.vcZeilen;
  stand.uZarvo = ufnZarvoKopf(vcZeilen);
  if (stand.uZarvo == vcZeilen.size()) return true;
  stand.uRest = stand.uZarvo + 1;
  while (stand.uRest < vcZeilen.size() && !bfnKopfAehnlich(vcZeilen[stand.uRest])) ++stand.uRest;
  // Without a header-like line the lines go in before the last line.
  stand.bOhneRest = stand.uRest == vcZeilen.size();
  if (stand.bOhneRest) stand.uRest = vcZeilen.size() - 1;
  for (std::size_t i = stand.uRest; i < vcZeilen.size() && !bfnSektionsGrenze(vcZeilen[i]); ++i) {
    bool bKopie = false;
    if (ufnKopfSektion(vcZeilen[i], stand.mpNummer, bKopie) == kuMacros) return false;
  }
  return true;
}

// After the first merge: whether the rest of the phase can go piece by
// piece, and if so its state. k is the collector's copy number after the
// first block (the next copy to take); [Macros] itself, if there is one,
// was that block.
bool bfnStueckweiseVorbereiten(const SQuelltext& quelle, int k, SStueckweise& stand) {
  if (sOptions.uVerbose >= 4 || quelle.vcZeilen.size() != quelle.vcUrsprung.size()) return false;
  stand.mpNummer = mpfnSektionsNummern();
  if (!bfnOrteFinden(quelle, stand) || !bfnKopienAufnehmen(quelle, stand)) return false;
  stand.uNaechste = static_cast<std::size_t>(std::max(k, 0));
  stand.stDatei = quelle.vcUrsprung.empty() ? std::string() : quelle.vcUrsprung.back().second;
  stand.vcSektionsKoepfe.assign(NInternals::vcSektionen.size(), 0);
  return true;
}

// ---- The pieces' heads -----------------------------------------------------

void vfnOffenMelden(SStueckweise& stand, std::size_t p) {
  if (stand.vcStuecke[p].uOffen > 0)
    stand.setOffen.insert(p);
  else
    stand.setOffen.erase(p);
}

void vfnAktivSetzen(SStueckweise& stand, std::size_t p, SKopf& kopf, bool bAktiv) {
  if (kopf.bAktiv == bAktiv) return;
  kopf.bAktiv = bAktiv;
  if (kopf.bHaupt || kopf.bGenommen) return;
  SStueck& s = stand.vcStuecke[p];
  s.uOffen = bAktiv ? s.uOffen + 1 : s.uOffen - 1;
  vfnOffenMelden(stand, p);
}

// Which heads of the piece are members when a range of the pieces before
// runs into it (bOffen) or not; returns whether one runs on past its end.
// Only the first head before the piece's first boundary depends on it.
bool bfnAnfangSetzen(SStueckweise& stand, std::size_t p, bool bOffen) {
  SStueck& s = stand.vcStuecke[p];
  s.bOffenAmAnfang = bOffen;
  if (!s.vcKoepfe.empty() && s.vcKoepfe.front().uZeile < s.uErsteGrenze)
    vfnAktivSetzen(stand, p, s.vcKoepfe.front(), !bOffen);
  if (s.uErsteGrenze < s.zeilen.umfGroesse()) return s.bOffenNachGrenze;
  return bOffen || !s.vcKoepfe.empty();
}

// The heads of a piece, new or changed by a merge (which moves no head, so
// the taken ones stay taken), and which of them are members as far as the
// piece alone decides.
void vfnStueckBauen(SStueckweise& stand, std::size_t p) {
  SStueck& s = stand.vcStuecke[p];
  const std::vector<SKopf> vcVorher = std::move(s.vcKoepfe);
  s.vcKoepfe.clear();
  const std::vector<std::string>& vcText = s.zeilen.vcText;
  s.uErsteGrenze = vcText.size();
  for (std::size_t i = 0; i < vcText.size(); ++i) {
    if (s.uErsteGrenze == vcText.size() && bfnSektionsGrenze(vcText[i])) s.uErsteGrenze = i;
    bool bKopie = false;
    if (ufnKopfSektion(vcText[i], stand.mpNummer, bKopie) == kuMacros) s.vcKoepfe.push_back(SKopf{i, !bKopie});
  }
  for (std::size_t h = 0; h < vcVorher.size() && h < s.vcKoepfe.size(); ++h)
    s.vcKoepfe[h].bGenommen = vcVorher[h].bGenommen;
  // From the first boundary on, the splitter's walk: a head is a member
  // unless the range of the member before it is still open.
  bool bOffen = false;
  std::size_t h = 0;
  while (h < s.vcKoepfe.size() && s.vcKoepfe[h].uZeile < s.uErsteGrenze) ++h;
  for (std::size_t i = s.uErsteGrenze; i < vcText.size(); ++i) {
    if (bfnSektionsGrenze(vcText[i])) bOffen = false;
    if (h < s.vcKoepfe.size() && s.vcKoepfe[h].uZeile == i) {
      s.vcKoepfe[h++].bAktiv = !bOffen;
      bOffen = true;
    }
  }
  s.bOffenNachGrenze = bOffen;
  s.uOffen = 0;
  for (const SKopf& kopf : s.vcKoepfe) s.uOffen += kopf.bAktiv && !kopf.bHaupt && !kopf.bGenommen;
  vfnOffenMelden(stand, p);
}

// The newest piece starts with no range open; what runs on past its end
// decides about the first head of the next one, and so on, as far as that
// changes anything.
void vfnAnfaengeNachziehen(SStueckweise& stand) {
  std::size_t p = stand.vcStuecke.size() - 1;
  bool bOffen = bfnAnfangSetzen(stand, p, false);
  while (p-- > 0 && stand.vcStuecke[p].bOffenAmAnfang != bOffen) bOffen = bfnAnfangSetzen(stand, p, bOffen);
}

// The section headers of the newest piece: a section it names a second time
// is user error 94, as the split would report it (the first in table
// order); a generated [Macros] is the next block to take.
void vfnKoepfeZaehlen(const SQuelltext& quelle, SStueckweise& stand) {
  const std::size_t p = stand.vcStuecke.size() - 1;
  const SStueck& s = stand.vcStuecke[p];
  std::size_t uDoppelt = stand.vcSektionsKoepfe.size();
  for (const std::string& stZeile : s.zeilen.vcText) {
    bool bKopie = false;
    const std::size_t u = ufnKopfSektion(stZeile, stand.mpNummer, bKopie);
    if (u >= stand.vcSektionsKoepfe.size() || bKopie) continue;
    if (++stand.vcSektionsKoepfe[u] > 1 || quelle.mpBereiche.count(NInternals::vcSektionen[u]))
      uDoppelt = std::min(uDoppelt, u);
  }
  if (uDoppelt < stand.vcSektionsKoepfe.size()) vfnDoppelteSektion(uDoppelt);
  for (std::size_t h = 0; h < s.vcKoepfe.size(); ++h) {
    if (!s.vcKoepfe[h].bHaupt) continue;
    stand.bHauptOffen = true;
    stand.uHauptStueck = p;
    stand.uHauptKopf = h;
  }
}

// ---- Taking a block ------------------------------------------------------

// The block of a head in piece p: its lines up to the first boundary, on
// through the older pieces and into the rest.
void vfnStueckBlock(const SQuelltext& quelle, const SStueckweise& stand, std::size_t p, std::size_t uKopf,
                    SMakroBlock& block) {
  const SZeilen& kopf = stand.vcStuecke[p].zeilen;
  block.kopf = kopf.vcUrsprung[stand.vcStuecke[p].vcKoepfe[uKopf].uZeile];
  for (std::size_t q = p + 1; q-- > 0;) {
    const SZeilen& z = stand.vcStuecke[q].zeilen;
    for (std::size_t i = q == p ? stand.vcStuecke[p].vcKoepfe[uKopf].uZeile + 1 : 0; i < z.umfGroesse(); ++i) {
      if (bfnSektionsGrenze(z.vcText[i])) return;
      vfnEintrag(z.vcText[i], z.vcUrsprung[i], block);
    }
  }
  if (stand.bLetzteVerschoben) return;
  for (std::size_t i = stand.uRest; i < quelle.vcZeilen.size() && !bfnSektionsGrenze(quelle.vcZeilen[i]); ++i)
    vfnEintrag(quelle.vcZeilen[i], quelle.vcUrsprung[i], block);
}

// The next copy of the source, whose range no step changes.
void vfnKopieNehmen(const SQuelltext& quelle, SStueckweise& stand, SMakroBlock& block) {
  const TBereich& bereich = stand.vcKopien[stand.uNaechste++].bereich;
  block.kopf = quelle.vcUrsprung[bereich.first - 1];
  for (std::size_t i = bereich.first; i < bereich.second; ++i)
    vfnEintrag(quelle.vcZeilen[i], quelle.vcUrsprung[i], block);
}

// The first copy to take in the newest piece that has one.
void vfnStueckKopieNehmen(const SQuelltext& quelle, SStueckweise& stand, SMakroBlock& block) {
  const std::size_t p = *stand.setOffen.rbegin();
  SStueck& s = stand.vcStuecke[p];
  std::size_t h = 0;
  while (!s.vcKoepfe[h].bAktiv || s.vcKoepfe[h].bHaupt || s.vcKoepfe[h].bGenommen) ++h;
  s.vcKoepfe[h].bGenommen = true;
  --s.uOffen;
  vfnOffenMelden(stand, p);
  vfnStueckBlock(quelle, stand, p, h, block);
}

// [Macros] itself first, then the copies in the order of the source: those
// before the [Zarvo] header, those in the pieces, those of the rest.
bool bfnStueckweiseNaechster(const SQuelltext& quelle, SStueckweise& stand, SMakroBlock& block) {
  if (stand.bHauptOffen) {
    stand.bHauptOffen = false;
    stand.vcStuecke[stand.uHauptStueck].vcKoepfe[stand.uHauptKopf].bGenommen = true;
    block.bHaupt = true;
    vfnStueckBlock(quelle, stand, stand.uHauptStueck, stand.uHauptKopf, block);
  } else if (stand.uNaechste < stand.uVorZarvo) {
    vfnKopieNehmen(quelle, stand, block);
  } else if (!stand.setOffen.empty()) {
    vfnStueckKopieNehmen(quelle, stand, block);
  } else if (stand.uNaechste < stand.vcKopien.size()) {
    vfnKopieNehmen(quelle, stand, block);
  } else {
    return false;
  }
  return true;
}

// ---- Merging and inserting -----------------------------------------------

// The merge: only the newest piece can hold lines of an #addto [Zarvo]
// block; a block at its end runs on into the next line, which is
// header-like unless it is the source's last line after a [Zarvo] without
// any header-like line.
void vfnStueckweiseZusammenfuehren(const SQuelltext& quelle, SStueckweise& stand) {
  if (!stand.bNeu) return;
  stand.bNeu = false;
  SStueck& s = stand.vcStuecke.back();
  SZeilen bleibt, weg;
  bool bImBlock = false;
  for (std::size_t i = 0; i < s.zeilen.umfGroesse(); ++i) {
    const std::string& stZeile = s.zeilen.vcText[i];
    bool bWeg = false;
    if (bfnZarvoBlockKopf(stZeile))
      bImBlock = true;
    else if (bfnKopfAehnlich(stZeile))
      bImBlock = false;
    else
      bWeg = bImBlock;
    (bWeg ? weg : bleibt).vmfZeile(std::move(s.zeilen.vcText[i]), std::move(s.zeilen.vcUrsprung[i]));
  }
  if (bImBlock && stand.vcStuecke.size() == 1 && stand.bOhneRest && !stand.bLetzteVerschoben) {
    stand.bLetzteVerschoben = true;
    weg.vmfZeile(std::string(quelle.vcZeilen.back()), TUrsprung(quelle.vcUrsprung.back()));
  }
  s.zeilen = std::move(bleibt);
  if (weg.umfGroesse() == 0) return;
  stand.vcVerschoben.push_back(std::move(weg));
  vfnStueckBauen(stand, stand.vcStuecke.size() - 1);
  vfnAnfaengeNachziehen(stand);
}

void vfnStueckweiseAnhaengen(const SQuelltext& quelle, SStueckweise& stand, std::vector<std::string>&& vcExpansion,
                             int iLogBasis) {
  // Without a [Zarvo] header the lines go nowhere.
  if (vcExpansion.empty() || stand.uZarvo == quelle.vcZeilen.size()) return;
  stand.bGeaendert = true;
  const std::size_t uKoerper = static_cast<std::size_t>(
      std::find_if(vcExpansion.begin(), vcExpansion.end(), bfnKopfAehnlich) - vcExpansion.begin());
  const auto ursprung = [&](std::size_t j) { return TUrsprung(-1 - (iLogBasis + static_cast<int>(j)), stand.stDatei); };
  // The lines up to the first header-like one join the body, in one piece
  // of memory when they are the first.
  SZeilen& koerper = stand.koerper;
  if (koerper.umfGroesse() == 0) koerper.vcUrsprung.reserve(uKoerper);
  koerper.vcText.insert(koerper.vcText.end(), std::make_move_iterator(vcExpansion.begin()),
                        std::make_move_iterator(vcExpansion.begin() + static_cast<std::ptrdiff_t>(uKoerper)));
  for (std::size_t j = 0; j < uKoerper; ++j) koerper.vcUrsprung.push_back(ursprung(j));
  if (uKoerper == vcExpansion.size()) return;
  SStueck s;
  for (std::size_t j = uKoerper; j < vcExpansion.size(); ++j) s.zeilen.vmfZeile(std::move(vcExpansion[j]), ursprung(j));
  stand.vcStuecke.push_back(std::move(s));
  vfnStueckBauen(stand, stand.vcStuecke.size() - 1);
  vfnKoepfeZaehlen(quelle, stand);
  vfnAnfaengeNachziehen(stand);
  stand.bNeu = true;
}

void vfnAnfuegen(SZeilen&& von, SZeilen& ziel) {
  for (std::size_t i = 0; i < von.umfGroesse(); ++i)
    ziel.vmfZeile(std::move(von.vcText[i]), std::move(von.vcUrsprung[i]));
}

// Inserts the lines into the source before line uVor.
void vfnEinfuegen(SQuelltext& quelle, std::size_t uVor, SZeilen&& zeilen) {
  quelle.vcZeilen.insert(quelle.vcZeilen.begin() + static_cast<std::ptrdiff_t>(uVor),
                         std::make_move_iterator(zeilen.vcText.begin()), std::make_move_iterator(zeilen.vcText.end()));
  quelle.vcUrsprung.insert(quelle.vcUrsprung.begin() + static_cast<std::ptrdiff_t>(uVor),
                           std::make_move_iterator(zeilen.vcUrsprung.begin()),
                           std::make_move_iterator(zeilen.vcUrsprung.end()));
}

// The source with everything the steps added, in its place, split anew.
void vfnStueckweiseAbschliessen(SQuelltext& quelle, SStueckweise& stand) {
  if (!stand.bGeaendert) return;
  SZeilen erzeugt = std::move(stand.koerper);
  for (std::size_t p = stand.vcStuecke.size(); p-- > 0;) vfnAnfuegen(std::move(stand.vcStuecke[p].zeilen), erzeugt);
  if (stand.bLetzteVerschoben) {
    quelle.vcZeilen.pop_back();
    quelle.vcUrsprung.pop_back();
  }
  vfnEinfuegen(quelle, stand.uRest, std::move(erzeugt));
  SZeilen verschoben;
  for (std::size_t p = stand.vcVerschoben.size(); p-- > 0;) vfnAnfuegen(std::move(stand.vcVerschoben[p]), verschoben);
  if (verschoben.umfGroesse() > 0) vfnEinfuegen(quelle, stand.uZarvo + 1, std::move(verschoben));
  vfnNeuAufteilen(quelle);
}

}  // namespace

}  // namespace NInternalsSektionen

namespace NVelqor {

using NInternalsSektionen::SMakroBloecke;

CMakroBloecke::CMakroBloecke(NBasis::SQuelltext& quelle) : pZustand_(new SMakroBloecke(quelle)) {}

CMakroBloecke::~CMakroBloecke() = default;

bool CMakroBloecke::bmfNaechster(SMakroBlock& block) {
  SMakroBloecke& z = *pZustand_;
  block = SMakroBlock();
  if (z.bStueckweise) return NInternalsSektionen::bfnStueckweiseNaechster(z.quelle, z.stueckweise, block);
  return NInternalsSektionen::bfnVollNaechster(z.quelle, z.voll, block);
}

void CMakroBloecke::vmfZusammenfuehren() {
  SMakroBloecke& z = *pZustand_;
  if (z.bStueckweise) {
    NInternalsSektionen::vfnStueckweiseZusammenfuehren(z.quelle, z.stueckweise);
    return;
  }
  // Merged once, the #addto [Zarvo] blocks are empty until a generated line
  // makes a new one.
  if (z.bErster || z.voll.bEinzeln) ifnAddtoZARVOAktiveren(z.quelle);
  if (!z.bErster) return;
  z.bErster = false;
  z.bStueckweise = NInternalsSektionen::bfnStueckweiseVorbereiten(z.quelle, z.voll.k, z.stueckweise);
}

void CMakroBloecke::vmfAnhaengen(std::vector<std::string>&& vcExpansion, int iLogBasis) {
  SMakroBloecke& z = *pZustand_;
  if (z.bStueckweise)
    NInternalsSektionen::vfnStueckweiseAnhaengen(z.quelle, z.stueckweise, std::move(vcExpansion), iLogBasis);
  else
    NInternalsSektionen::vfnVollAnhaengen(z.quelle, z.voll, std::move(vcExpansion), iLogBasis);
}

void CMakroBloecke::vmfAbschliessen() {
  SMakroBloecke& z = *pZustand_;
  if (z.bStueckweise)
    NInternalsSektionen::vfnStueckweiseAbschliessen(z.quelle, z.stueckweise);
  else
    ifnAnhangSektionZARVO(z.quelle, z.voll.vcAnhang, z.voll.iAnhangBasis);
}

}  // namespace NVelqor
