// The statement grammar. Every rule carries the tag of its rule number; the
// tree builder gives a node the tag of the innermost rule that built it.
// Notation used in the comments: leaf = one node for the whole match,
// root = operator node over its operands, none = matched, builds no node.

// The library's headers first, see there.
#include "compiler/grammar/bibliothek.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <new>
#include <utility>

#include "diagnostics/messages.h"

namespace NVelqor {

namespace {

using namespace boost::spirit::classic;

// ---- Nesting and repeated parses ----

// The statement nested deeper than kiMaxVerschachtelung; thrown out of the
// parse and reported by the parse functions below.
struct SZuTief {};

// Levels of STief that are open at the moment.
int iTiefe = 0;

// Around every rule reference through which the grammar reaches itself
// again (the expression inside parentheses and call arguments, the
// condition and the branches of an if): one level of nesting each. The
// parse of a statement that opens more than kiMaxVerschachtelung levels at
// once ends with SZuTief.
template <typename TUnter>
struct STief : public parser<STief<TUnter> > {
  typedef STief<TUnter> self_t;
  template <typename ScannerT>
  struct result {
    typedef typename parser_result<TUnter, ScannerT>::type type;
  };
  explicit STief(const TUnter& u) : unter(u) {}

  template <typename ScannerT>
  typename parser_result<self_t, ScannerT>::type parse(const ScannerT& scan) const {
    if (iTiefe >= kiMaxVerschachtelung) throw SZuTief();
    struct SEbene {
      SEbene() { ++iTiefe; }
      ~SEbene() { --iTiefe; }
    } ebene;
    return unter.parse(scan);
  }

  typename TUnter::embed_t unter;
};

template <typename TUnter>
STief<TUnter> tief(const TUnter& u) {
  return STief<TUnter>(u);
}

// Results of the parses that SGemerkt keeps for one statement: which rule,
// at which position, how far it matched and, once a second try has asked
// for it, the tree it built.
struct SErgebnis {
  bool bTreffer = false;
  bool bBaeume = false;
  std::size_t uLaenge = 0;
  const char* pEnde = nullptr;
  TBaumMatch::container_t baeume;
};
std::map<std::pair<int, const char*>, SErgebnis> mpGemerkt;

TBaumMatch::container_t vcfnKopie(const TBaumMatch::container_t& baeume) {
  TBaumMatch::container_t kopie;
  kopie.reserve(baeume.size());
  for (const TKnoten& k : baeume) kopie.push_back(kfnKopie(k));
  return kopie;
}

// Around the condition and the branches of the if rules. An if that lacks
// its endif is tried as the complete form, then as the form with else and
// then as the short form, and each try parses the condition and the then
// branch again; an if nested in such a branch is tried three times for
// each try of the outer one. The first parse of a rule at a position notes
// its outcome; a second try parses once more and keeps a copy of the tree,
// and every later one takes a copy of that. So each branch is parsed at
// most twice, however deep the ifs without endif nest, and the many ifs
// that have their endif (tried once) copy nothing.
template <typename TUnter>
struct SGemerkt : public parser<SGemerkt<TUnter> > {
  typedef SGemerkt<TUnter> self_t;
  template <typename ScannerT>
  struct result {
    typedef typename parser_result<TUnter, ScannerT>::type type;
  };
  SGemerkt(const TUnter& u, int iRegel) : unter(u), iNummer(iRegel) {}

  template <typename ScannerT>
  typename parser_result<self_t, ScannerT>::type parse(const ScannerT& scan) const {
    typedef typename parser_result<self_t, ScannerT>::type result_t;
    const std::pair<int, const char*> schluessel(iNummer, scan.first);
    const auto it = mpGemerkt.find(schluessel);
    if (it != mpGemerkt.end()) {
      if (!it->second.bTreffer) return scan.no_match();
      if (it->second.bBaeume) {
        scan.first = it->second.pEnde;
        TBaumMatch::container_t kopie = vcfnKopie(it->second.baeume);
        return result_t(it->second.uLaenge, kopie);
      }
      // The second try: the same parse again, its tree kept for later ones
      // (the entry stays in place while the parse adds others).
      result_t treffer = unter.parse(scan);
      it->second.baeume = vcfnKopie(treffer.trees);
      it->second.bBaeume = true;
      return treffer;
    }
    result_t treffer = unter.parse(scan);
    SErgebnis& ergebnis = mpGemerkt[schluessel];
    if (treffer) {
      ergebnis.bTreffer = true;
      ergebnis.uLaenge = treffer.length();
      ergebnis.pEnde = scan.first;
    }
    return treffer;
  }

  typename TUnter::embed_t unter;
  int iNummer;
};

// Kept parses, by the rule they stand for.
constexpr int kiBedingung = 1;
constexpr int kiZweig = 2;

template <typename TUnter>
STief<SGemerkt<TUnter> > gemerkt(const TUnter& u, int iRegel) {
  return STief<SGemerkt<TUnter> >(SGemerkt<TUnter>(u, iRegel));
}

// The characters a part of the grammar can start with.
struct SAnfang {
  bool abZeichen[256] = {};
  explicit SAnfang(const char* pszZeichen) {
    for (const char* p = pszZeichen; *p != '\0'; ++p) abZeichen[static_cast<unsigned char>(*p)] = true;
  }
};

// A part of the grammar tried only where the next character (after the
// blanks, which are not consumed here) is one it can start with. Elsewhere
// its result is known without trying it: a repetition or option whose every
// repeat starts with these characters matches nothing there (bLeer), any
// other part fails. A failed try makes and drops several matches; the test
// makes none, and the result is the same.
template <typename TUnter, bool bLeer>
struct SVorab : public parser<SVorab<TUnter, bLeer> > {
  typedef SVorab<TUnter, bLeer> self_t;
  template <typename ScannerT>
  struct result {
    typedef typename parser_result<TUnter, ScannerT>::type type;
  };
  SVorab(const SAnfang& a, const TUnter& u) : anfang(a), unter(u) {}

  // Whether the next character is one the part can start with.
  template <typename ScannerT>
  bool bmfMoeglich(const ScannerT& scan) const {
    const typename ScannerT::iterator_t pStelle = scan.first;
    const bool bMoeglich = !scan.at_end() && anfang.abZeichen[static_cast<unsigned char>(*scan)];
    scan.first = pStelle;
    return bMoeglich;
  }

  template <typename ScannerT>
  typename parser_result<self_t, ScannerT>::type parse(const ScannerT& scan) const {
    if (!bmfMoeglich(scan)) return bLeer ? scan.empty_match() : scan.no_match();
    return unter.parse(scan);
  }

  SAnfang anfang;
  typename TUnter::embed_t unter;
};

// «a >> w» and «w >> a» for a repetition or option w of wiederholt(): where
// w cannot start, it matches nothing, and joining a match with an empty one
// gives that match again (the library's joining passes an empty right side
// over and takes the right side in place of an empty left one); so a is
// the result without making and joining the empty match. Every operand of
// an expression is framed so, once by the comments around it and once by
// each operator level above it. Elsewhere the sequence as it is.
// bRechts: w is the right part (dann), else the left one (vorher).
template <typename TLinks, typename TRechts, bool bRechts>
struct SRahmenFolge : public parser<SRahmenFolge<TLinks, TRechts, bRechts> > {
  typedef SRahmenFolge<TLinks, TRechts, bRechts> self_t;
  template <typename ScannerT>
  struct result {
    typedef typename parser_result<sequence<TLinks, TRechts>, ScannerT>::type type;
  };
  SRahmenFolge(const TLinks& l, const TRechts& r) : links(l), rechts(r) {}

  template <typename ScannerT>
  typename parser_result<self_t, ScannerT>::type parse(const ScannerT& scan) const {
    typedef typename parser_result<self_t, ScannerT>::type result_t;
    if constexpr (!bRechts) {
      if (!links.bmfMoeglich(scan)) {
        result_t mb = rechts.parse(scan);
        if (!mb) return scan.no_match();
        return mb;
      }
    }
    result_t ma = links.parse(scan);
    if (!ma) return scan.no_match();
    if constexpr (bRechts) {
      // An empty left match would give way to the empty right one.
      if (ma.length() != 0 && !rechts.bmfMoeglich(scan)) return ma;
    }
    result_t mb = rechts.parse(scan);
    if (!mb) return scan.no_match();
    scan.concat_match(ma, mb);
    return ma;
  }

  typename TLinks::embed_t links;
  typename TRechts::embed_t rechts;
};

template <typename TLinks, typename TUnter>
SRahmenFolge<TLinks, SVorab<TUnter, true>, true> dann(const TLinks& l, const SVorab<TUnter, true>& r) {
  return SRahmenFolge<TLinks, SVorab<TUnter, true>, true>(l, r);
}
template <typename TUnter, typename TRechts>
SRahmenFolge<SVorab<TUnter, true>, TRechts, false> vorher(const SVorab<TUnter, true>& l, const TRechts& r) {
  return SRahmenFolge<SVorab<TUnter, true>, TRechts, false>(l, r);
}

// A repetition or option whose repeats start with one of pszZeichen.
template <typename TUnter>
SVorab<TUnter, true> wiederholt(const char* pszZeichen, const TUnter& u) {
  return SVorab<TUnter, true>(SAnfang(pszZeichen), u);
}
// Any other part that starts with one of pszZeichen.
template <typename TUnter>
SVorab<TUnter, false> beginnt(const char* pszZeichen, const TUnter& u) {
  return SVorab<TUnter, false>(SAnfang(pszZeichen), u);
}

// The literal of an operand: the longest match of nine literal rules, a
// tie going to the later one. For the usual forms the winner is known from
// the characters alone, and only its rule is tried: [-]digits (whole
// number; the real-number rule matches as far and comes earlier), the same
// with a type keyword u, s or b and two digits («20u08»), [-]digits.digits
// (real number) and that with f and two digits («18.5f16»), each followed
// by a character that continues no literal. Any other text goes through
// all nine rules. The tree is the winner's either way.
template <typename TAlle, typename TGanz, typename TReal, typename TGanzTyp, typename TRealTyp>
struct SZahl : public parser<SZahl<TAlle, TGanz, TReal, TGanzTyp, TRealTyp> > {
  typedef SZahl<TAlle, TGanz, TReal, TGanzTyp, TRealTyp> self_t;
  template <typename ScannerT>
  struct result {
    typedef typename parser_result<TAlle, ScannerT>::type type;
  };
  SZahl(const TAlle& a, const TGanz& g, const TReal& r, const TGanzTyp& gt, const TRealTyp& rt)
      : alle(a), ganz(g), real(r), ganzTyp(gt), realTyp(rt) {}

  static bool bfnZiffer(char c) { return c >= '0' && c <= '9'; }
  // A character after which the literal may end: none that a literal rule
  // could take next.
  static bool bfnEnde(const char* p, const char* pEnde) {
    if (p == pEnde) return true;
    const char c = *p;
    return !(bfnZiffer(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '.' || c == '%' ||
             c == '$' || c == '\'' || c == '"');
  }
  // Which rule wins on [p, pEnde): 1 whole number, 2 real, 3 whole with
  // type, 4 real with type, 0 unknown.
  static int ifnWahl(const char* p, const char* pEnde) {
    if (p != pEnde && *p == '-') ++p;
    const char* q = p;
    while (q != pEnde && bfnZiffer(*q)) ++q;
    if (q == p) return 0;
    if (bfnEnde(q, pEnde)) return 1;
    if ((*q == 'u' || *q == 's' || *q == 'b') && pEnde - q >= 3 && bfnZiffer(q[1]) && bfnZiffer(q[2]) &&
        bfnEnde(q + 3, pEnde))
      return 3;
    if (*q != '.') return 0;
    const char* r = ++q;
    while (r != pEnde && bfnZiffer(*r)) ++r;
    if (r == q) return 0;
    if (bfnEnde(r, pEnde)) return 2;
    if (*r == 'f' && pEnde - r >= 3 && bfnZiffer(r[1]) && bfnZiffer(r[2]) && bfnEnde(r + 3, pEnde)) return 4;
    return 0;
  }

  template <typename ScannerT>
  typename parser_result<self_t, ScannerT>::type parse(const ScannerT& scan) const {
    const typename ScannerT::iterator_t pStelle = scan.first;
    int iWahl = 0;
    if (!scan.at_end()) iWahl = ifnWahl(scan.first, scan.last);
    scan.first = pStelle;
    switch (iWahl) {
      case 1: return ganz.parse(scan);
      case 2: return real.parse(scan);
      case 3: return ganzTyp.parse(scan);
      case 4: return realTyp.parse(scan);
      default: return alle.parse(scan);
    }
  }

  typename TAlle::embed_t alle;
  typename TGanz::embed_t ganz;
  typename TReal::embed_t real;
  typename TGanzTyp::embed_t ganzTyp;
  typename TRealTyp::embed_t realTyp;
};

template <typename TAlle, typename TGanz, typename TReal, typename TGanzTyp, typename TRealTyp>
SZahl<TAlle, TGanz, TReal, TGanzTyp, TRealTyp> zahl(const TAlle& a, const TGanz& g, const TReal& r,
                                                    const TGanzTyp& gt, const TRealTyp& rt) {
  return SZahl<TAlle, TGanz, TReal, TGanzTyp, TRealTyp>(a, g, r, gt, rt);
}

// ---- Long chains of one operator level and long lists ----

// The kept parses of the rules at positions from pVon up to pBis, once the
// step of a chain or list that holds them is complete. They served the
// tries of the ifs inside the step; a later try of a construct around the
// step finds its own kept parse, which holds the step's trees. So the kept
// parses stay as few as the steps that are open, however long the list.
void vfnGemerktVergessen(const char* pVon, const char* pBis) {
  for (const int iRegel : {kiBedingung, kiZweig}) {
    mpGemerkt.erase(mpGemerkt.lower_bound(std::make_pair(iRegel, pVon)),
                    mpGemerkt.lower_bound(std::make_pair(iRegel, pBis)));
  }
}

// Levels of a chain kept above the node that stands in for its bottom.
constexpr std::size_t kuKettenTiefe = 131072;
std::size_t uKettenTiefe = kuKettenTiefe;

// How the steps of a chain or list are parsed again: its parser and the
// replay for the scanner of the grammar, by kind (the parsers of one kind,
// such as the arguments of the two call rules, parse the same steps).
// Filled by such a parser when it first leaves steps to a stub. The replay parses uSchritte steps
// from pStelle on, in a text that ends at pEnde, keeps every tree, and
// leaves pStelle behind the last step.
using TNachspiel = TBaumMatch::container_t (*)(const void* pParser, const char*& pStelle, const char* pEnde,
                                               std::size_t uSchritte);
struct SNachspiel {
  const void* pParser = nullptr;
  TNachspiel pfnNachspiel = nullptr;
};
constexpr std::uint8_t kuStrichpunkte = 6;  // the chain kind of a run of ";"
constexpr std::uint8_t kuKettenArten = 6;   // kinds 1 to 6: chains
// The statements of a list behind ";", the arguments of a call behind ",".
constexpr std::uint8_t kuAnweisungen = SKnotenWert::kuErsteListenArt;
static_assert(kuAnweisungen == kuKettenArten + 1, "the kinds of lists follow those of chains");
constexpr std::uint8_t kuArgumente = kuAnweisungen + 1;
constexpr std::uint8_t kuArten = 8;
SNachspiel aNachspiel[kuArten + 1];

// Kept steps of a list (see SListe): at most so many, and only while they
// hold no more text than kuListenText (a tree costs some 20 to 50 bytes
// for each byte of its text); steps parsed again at a time.
constexpr std::size_t kuListenBehalt = 65536;
constexpr std::size_t kuListenText = 1 << 20;
constexpr std::size_t kuListenTeil = 4096;
std::size_t ufnListenBehalt() { return std::max<std::size_t>(8, std::min(uKettenTiefe, kuListenBehalt)); }

// The replay of uSchritte steps of the repetition p from pStelle on.
template <typename TParser, typename ScannerT>
TBaumMatch::container_t tfnNachspiel(const void* pParser, const char*& pStelle, const char* pEnde,
                                     std::size_t uSchritte) {
  const TParser& parser = *static_cast<const TParser*>(pParser);
  const typename ScannerT::policies_t politik;
  const ScannerT scan(pStelle, pEnde, politik);
  typename parser_result<TParser, ScannerT>::type hit = parser.tmfSchritte(scan, uSchritte, 0);
  TBaumMatch::container_t baeume;
  if (hit) baeume.swap(hit.trees);
  return baeume;
}

// The repetition «*(operator >> operand)» of a chain level («a + b + c ...»):
// each step's operator becomes the root above the steps before it, so the
// tree is as deep as the chain is long. The steps are parsed, and their
// trees joined, as the library's repetition does it; only when the chain is
// 2 * uKettenTiefe levels deeper than its last cut, the levels below the
// top uKettenTiefe are replaced by one node that stands for them
// (SKnotenWert::smfStumpf), so a chain costs room for at most that many
// levels. vfnAufklappen brings such levels back from the text by the same
// steps (tmfSchritte), which give the same trees from the same text; it
// keeps them whole: a reader that gets this far reads on to the chain's
// bottom, and parsing them again part by part would cost a parse of all
// steps below for every part.
template <typename TUnter>
struct SKette : public parser<SKette<TUnter> > {
  typedef SKette<TUnter> self_t;
  template <typename ScannerT>
  struct result {
    typedef typename match_result<ScannerT, nil_t>::type type;
  };
  SKette(std::uint8_t uKettenArt, const TUnter& u) : uArt(uKettenArt), unter(u) {}

  template <typename ScannerT>
  typename parser_result<self_t, ScannerT>::type parse(const ScannerT& scan) const {
    return tmfSchritte(scan, 0, uKettenTiefe);
  }

  // The steps from the scanner's position on: all that follow (uBis 0) or
  // exactly uBis of them; the levels below the top uTiefe are cut as said
  // above (uTiefe 0: none).
  template <typename ScannerT>
  typename parser_result<self_t, ScannerT>::type tmfSchritte(const ScannerT& scan, std::size_t uBis,
                                                             std::size_t uTiefe) const {
    typedef typename parser_result<self_t, ScannerT>::type result_t;
    const char* const pAnfang = scan.first;
    result_t hit = scan.empty_match();
    std::size_t uSchritte = 0;
    std::size_t uGekappt = 0;  // steps that a stub at the bottom stands for
    while (uBis == 0 || uSchritte < uBis) {
      const char* const pVorher = scan.first;
      result_t next = unter.parse(scan);
      if (!next) {
        scan.first = pVorher;
        break;
      }
      scan.concat_match(hit, next);
      vfnGemerktVergessen(pVorher, scan.first);
      ++uSchritte;
      if (uTiefe != 0 && uSchritte - uGekappt >= 2 * uTiefe &&
          bmfKappen(hit.trees, uTiefe, pAnfang, scan.last, uSchritte - uTiefe, &tfnNachspiel<self_t, ScannerT>)) {
        uGekappt = uSchritte - uTiefe;
      }
    }
    return hit;
  }

  // Replaces the levels below the top uTiefe by a stub for the first
  // uStumpf steps. False (and nothing changed) for a tree of another shape.
  bool bmfKappen(TBaumMatch::container_t& baeume, std::size_t uTiefe, const char* pAnfang, const char* pEnde,
                 std::size_t uStumpf, TNachspiel pfnNachspiel) const {
    if (baeume.size() != 1 || uStumpf > std::numeric_limits<std::uint32_t>::max()) return false;
    TKnoten* pEbene = &baeume.front();
    for (std::size_t u = 0; u < uTiefe; ++u) {
      if (pEbene->children.empty() || !pEbene->children.front().value.is_root()) return false;
      if (u + 1 < uTiefe) pEbene = &pEbene->children.front();
    }
    aNachspiel[uArt] = SNachspiel{this, pfnNachspiel};
    TKnoten& stumpf = pEbene->children.front();
    TBaumMatch::container_t weg;
    weg.swap(stumpf.children);
    stumpf.value = SKnotenWert::smfStumpf(pAnfang, pEnde, static_cast<std::uint32_t>(uStumpf), uArt);
    return true;  // the levels in «weg» are freed here, without recursion
  }

  std::uint8_t uArt;
  typename TUnter::embed_t unter;
};

template <typename TUnter>
SKette<TUnter> kette(std::uint8_t uArt, const TUnter& u) {
  return SKette<TUnter>(uArt, u);
}

// The repetition whose steps add their trees as further children of the
// node in front of it: the statements of a list behind «;», the arguments
// of a call behind «,». Such a list may be as long as a line, a tree node
// for every word of it, but its readers take its children one after the
// other. So the parse keeps the trees of the first ufnListenBehalt() steps
// only; it checks the steps behind them as it checks every step, keeping
// their lengths but not their trees, and puts one node behind the kept
// trees (SKnotenWert::smfRest) that says where those steps begin and how
// many they are. vfnRestLesen hands a reader their trees part by part,
// parsed again by the same steps from the same text; vfnKinderAufklappen
// puts them all in the node's place.
template <typename TUnter>
struct SListe : public parser<SListe<TUnter> > {
  typedef SListe<TUnter> self_t;
  template <typename ScannerT>
  struct result {
    typedef typename match_result<ScannerT, nil_t>::type type;
  };
  SListe(std::uint8_t uListenArt, const TUnter& u) : uArt(uListenArt), unter(u) {}

  template <typename ScannerT>
  typename parser_result<self_t, ScannerT>::type parse(const ScannerT& scan) const {
    return tmfSchritte(scan, 0, ufnListenBehalt());
  }

  // The steps from the scanner's position on: all that follow (uBis 0) or
  // exactly uBis of them; the trees of the steps after the first uBehalt,
  // or after those that hold kuListenText of text, are left to a node
  // behind them (uBehalt 0: none).
  template <typename ScannerT>
  typename parser_result<self_t, ScannerT>::type tmfSchritte(const ScannerT& scan, std::size_t uBis,
                                                             std::size_t uBehalt) const {
    typedef typename parser_result<self_t, ScannerT>::type result_t;
    const char* const pAnfang = scan.first;
    result_t hit = scan.empty_match();
    std::size_t uSchritte = 0;
    const char* pRest = nullptr;
    std::size_t uRest = 0;
    while (uBis == 0 || uSchritte < uBis) {
      const char* const pVorher = scan.first;
      result_t next = unter.parse(scan);
      if (!next) {
        scan.first = pVorher;
        break;
      }
      ++uSchritte;
      if (uBehalt != 0 && (uRest != 0 || uSchritte > uBehalt ||
                           static_cast<std::size_t>(scan.first - pAnfang) > kuListenText)) {
        // A step's trees are its own: none becomes the root of the others.
        if (uRest++ == 0) pRest = pVorher;
        next.trees.clear();
      }
      scan.concat_match(hit, next);
      vfnGemerktVergessen(pVorher, scan.first);
    }
    if (uRest != 0) {
      aNachspiel[uArt] = SNachspiel{this, &tfnNachspiel<self_t, ScannerT>};
      const SKnotenWert rest = SKnotenWert::smfRest(pRest, scan.last, static_cast<std::uint32_t>(uRest), uArt);
      hit.trees.push_back(TKnoten(rest));
    }
    return hit;
  }

  std::uint8_t uArt;
  typename TUnter::embed_t unter;
};

template <typename TUnter>
SListe<TUnter> liste(std::uint8_t uArt, const TUnter& u) {
  return SListe<TUnter>(uArt, u);
}

// White space between the words of a statement: the characters of
// isspace in the "C" locale, which the compiler never leaves, looked up in
// a table rather than asked of the C library at every step of the parse.
struct SLeerPolitik : public skipper_iteration_policy<> {
  SLeerPolitik() = default;
  template <typename TPolitik>
  SLeerPolitik(const TPolitik& andere) : skipper_iteration_policy<>(andere) {}

  template <typename ScannerT>
  void skip(const ScannerT& scan) const {
    while (!iteration_policy::at_end(scan) && kabLeer[static_cast<unsigned char>(iteration_policy::get(scan))]) {
      iteration_policy::advance(scan);
    }
  }

  static constexpr bool kabLeer[256] = {false, false, false, false, false, false, false, false, false, true,
                                        true,  true,  true,  true,  false, false, false, false, false, false,
                                        false, false, false, false, false, false, false, false, false, false,
                                        false, false, true};
};

// One parse: nesting count and kept results start empty and are emptied
// again however the parse ends. Parses do not nest.
bool bParseLaeuft = false;
struct SParseLauf {
  SParseLauf() {
    if (bParseLaeuft) NMeldungen::vfnInternalError(NMeldungen::eIntern127);
    bParseLaeuft = true;
    iTiefe = 0;
    mpGemerkt.clear();
  }
  ~SParseLauf() {
    iTiefe = 0;
    mpGemerkt.clear();
    bParseLaeuft = false;
  }
  SParseLauf(const SParseLauf&) = delete;
  SParseLauf& operator=(const SParseLauf&) = delete;
};

}  // namespace

struct SGrammatik : public grammar<SGrammatik> {
  template <typename ScannerT>
  struct definition {
    template <int N>
    using TRegel = rule<ScannerT, parser_context<>, parser_tag<N> >;

    TRegel<eGanzzahl> rGanzzahl;
    TRegel<eReal> rReal;
    TRegel<eVariable> rName;
    TRegel<eGAName> rGAName;
    TRegel<eFunktionsAufruf> rAufruf;
    TRegel<ePrimaer> rPrimaer;
    TRegel<eUnaer> rUnaer;
    TRegel<eProdukt> rProdukt;
    TRegel<eSumme> rSumme;
    TRegel<eVergleich> rVergleich;
    TRegel<eKonjunktion> rKonjunktion;
    TRegel<eAusdruck> rAusdruck;
    TRegel<eZuweisung> rZuweisung;
    TRegel<eAnweisung> rAnweisung;
    TRegel<eKommentar> rKommentar;
    TRegel<eAnweisungsListe> rListe;
    TRegel<eStart> rStart;
    TRegel<eGanzzahlTyp> rGanzzahlTyp;
    TRegel<eRealTyp> rRealTyp;
    TRegel<eProzent> rProzent;
    TRegel<eGALiteral> rGALiteral;
    TRegel<eDollarName> rDollarName;
    TRegel<eLeer> rLeer;
    TRegel<eGANameTyp> rGANameTyp;
    TRegel<eStringKurz> rStringKurz;
    TRegel<eString> rString;
    TRegel<eIPAdresse> rIPAdresse;
    TRegel<eIfElseOhneEndif> rIfElseOhneEndif;
    TRegel<eIfOhneEndif> rIfOhneEndif;
    TRegel<eBlock> rBlock;
    TRegel<eHexByte> rHexByte;
    TRegel<eHexTyp> rHexTyp;
    TRegel<eUnterstrichName> rUnterstrichName;
    TRegel<ePhysAdresse> rPhysAdresse;
    TRegel<eZeile> rZeile;
    TRegel<eAddressAufruf> rAddressAufruf;
    TRegel<eStringLaenge> rStringLaenge;

    explicit definition(SGrammatik const&) {
      // Alternatives are tried only where their first character can stand
      // (a number: a digit, a sign or a point; a string or "$" name: "$"; a
      // call or a name: a letter; a comment: "/"; the operators: their
      // first characters); elsewhere every part of them would fail anyway,
      // so the trees and the matches are the same, only found sooner. The
      // checks build no nodes and consume nothing.
      const char* const kpszZahl = "0123456789+-.";
      // The letters of alpha_p (the compiler runs in the "C" locale).
      const char* const kpszBuchstabe = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
      const auto kommentar = no_node_d[eps_p(ch_p('/'))];
      const auto vergleich = no_node_d[eps_p(ch_p('=') | ch_p('!') | ch_p('<') | ch_p('>'))];
      const auto und = no_node_d[eps_p(ch_p('a') | ch_p('A') | ch_p('&'))];
      const auto oder = no_node_d[eps_p(ch_p('o') | ch_p('O') | ch_p('x') | ch_p('X') | ch_p('|'))];
      // A call only where a name is followed by "(".
      const auto aufruf = no_node_d[eps_p(lexeme_d[+alpha_p >> *(alnum_p | '_')] >> ch_p('('))];
      // Comments around a statement: each starts with "/".
      const auto kommentare = wiederholt("/", *(kommentar >> rKommentar));
      // The text of a comment; a block comment takes the ";" that follow it.
      // The blanks allowed before such a ";" are spelled out because the
      // comment must not start with the blanks in front of it.
      const auto kommentarText = comment_p("//") | (comment_p("/*", "*/") >> *(*space_p >> ';'));
      // Comments around an operand are passed over: they match as far as
      // those around a statement but build no node, so the operand's tree,
      // and all that is read from it (kinds and texts of call arguments,
      // the rebuilt text, the operand of parentheses), is the one it has
      // without them.
      const auto operandKommentare = wiederholt("/", *(kommentar >> no_node_d[lexeme_d[kommentarText]]));

      // Literals: one lexical leaf each.
      rGanzzahl = lexeme_d[token_node_d[!ch_p('-') >> +digit_p]];
      rReal = lexeme_d[token_node_d[real_p]];
      rGanzzahlTyp =
          lexeme_d[token_node_d[!(ch_p('-') | '+') >> +digit_p >> (ch_p('s') | 'u' | 'b') >> digit_p >> digit_p]];
      rRealTyp = lexeme_d[token_node_d[real_p >> 'f' >> digit_p >> digit_p]];
      rProzent = lexeme_d[token_node_d[!ch_p('-') >> +digit_p >> !ch_p('.') >> !digit_p >> '%']];
      rIPAdresse = lexeme_d[token_node_d[+digit_p >> '.' >> +digit_p >> '.' >> +digit_p >> '.' >> +digit_p]];
      rPhysAdresse = lexeme_d[token_node_d[digit_p >> !digit_p >> '.' >> digit_p >> !digit_p >> '.' >> digit_p >>
                                           !digit_p >> !digit_p]];
      rHexByte = lexeme_d[token_node_d[str_p("0x") >> xdigit_p >> !xdigit_p]];
      rHexTyp = lexeme_d[token_node_d[str_p("0x") >> +xdigit_p >> 'u' >> digit_p >> digit_p]];

      // Names. The keyword exclusions are case-sensitive: «If» is a name.
      rName = lexeme_d[token_node_d[(+alpha_p >> *(alnum_p | '_')) - (str_p("else") | "endif" | "if")]];
      rUnterstrichName = lexeme_d[token_node_d[str_p("__") >> *(alnum_p | '_')]];
      rDollarName = lexeme_d[token_node_d[+ch_p('$') >> +alpha_p >> *(alnum_p | '_')]];

      // Group addresses by ETS name or written as main/middle/sub.
      rGAName = lexeme_d[token_node_d[ch_p('"') >> *(anychar_p - '"') >> '"']];
      rGANameTyp = lexeme_d[token_node_d[ch_p('"') >> *(anychar_p - '"') >> '"' >>
                                         (ch_p('y') | 't' | 'd' | 's' | 'u' | 'b' | 'c' | 'f') >> digit_p >> digit_p]];
      rGALiteral = lexeme_d[token_node_d[+ch_p('\'') >> digit_p >> !digit_p >> '/' >> digit_p >> !digit_p >> '/' >>
                                         digit_p >> !digit_p >> !digit_p >> +ch_p('\'') >>
                                         (ch_p('y') | 't' | 'd' | 's' | 'u' | 'b' | 'f' | 'c') >> digit_p >> digit_p]];

      // Strings: the node covers only «$...$»; the suffix builds no node.
      rStringKurz = lexeme_d[token_node_d[ch_p('$') >> *(anychar_p - '$') >> '$'] >> no_node_d[ch_p('c')] >>
                             no_node_d[ch_p('1')] >> no_node_d[ch_p('4')]];
      rString = lexeme_d[token_node_d[ch_p('$') >> *(anychar_p - '$') >> '$'] >>
                         !(no_node_d[ch_p('c')] >> no_node_d[ch_p('1')] >> no_node_d[ch_p('4')] >>
                           no_node_d[ch_p('0')] >> no_node_d[ch_p('0')])];
      rStringLaenge = lexeme_d[token_node_d[ch_p('$') >> *(anychar_p - '$') >> '$' >> 'c' >>
                                            (+digit_p - (str_p("14") | "1400"))]];

      // A comment is one leaf.
      rKommentar = lexeme_d[token_node_d[kommentarText]];
      rLeer = *ch_p(' ');

      // Calls: the name becomes the root, the arguments its children.
      const auto argumente = !tief(rAusdruck) >> liste(kuArgumente, no_node_d[ch_p(',')] >> tief(rAusdruck));
      rAufruf = root_node_d[lexeme_d[token_node_d[(+alpha_p >> *(alnum_p | '_')) -
                                                  (str_p("else") | "endif" | "if" | "address")]]] >>
                no_node_d[ch_p('(')] >> argumente >> no_node_d[ch_p(')')];
      rAddressAufruf = root_node_d[lexeme_d[token_node_d[str_p("address")]]] >> no_node_d[ch_p('(')] >> argumente >>
                       no_node_d[ch_p(')')];

      // Expressions, from the strongest binding to the weakest. Literal
      // groups take the longest match; ties go to the later alternative.
      rPrimaer = dann(vorher(operandKommentare,
                             beginnt(kpszZahl, longest_d[rIPAdresse | rPhysAdresse | rGanzzahl | rGanzzahlTyp |
                                                         rRealTyp | rProzent | rHexByte | rHexTyp]) |
                                 beginnt("$", longest_d[rString | rStringKurz | rStringLaenge]) |
                                 beginnt(kpszBuchstabe, (aufruf >> rAufruf) | beginnt("a", rAddressAufruf) | rName) |
                                 beginnt("_", rUnterstrichName) | beginnt("\"", longest_d[rGAName | rGANameTyp]) |
                                 beginnt("'", rGALiteral) | inner_node_d[ch_p('(') >> tief(rAusdruck) >> ch_p(')')]),
                      operandKommentare);
      rUnaer = beginnt(kpszZahl, zahl(longest_d[rIPAdresse | rPhysAdresse | rHexByte | rHexTyp | rReal | rGanzzahl |
                                                 rGanzzahlTyp | rRealTyp | rProzent],
                                       rGanzzahl, rReal, rGanzzahlTyp, rRealTyp)) |
               (!root_node_d[ch_p('-') | '!'] >> rPrimaer);
      rProdukt = dann(rUnaer, wiederholt("*/", kette(1, root_node_d[ch_p('*') | '/'] >> rUnaer)));
      rSumme = dann(rProdukt, wiederholt("+-", kette(2, root_node_d[ch_p('+') | '-'] >> rProdukt)));
      rVergleich = dann(rSumme, wiederholt("=!<>", kette(3, vergleich >> root_node_d[str_p("==") | "!=" | "<=" | ">=" |
                                                                                     "=<" | "=>" | "<" | ">"] >>
                                                                  rSumme)));
      rKonjunktion = dann(rVergleich,
                          wiederholt("aA&", kette(4, und >> root_node_d[as_lower_d["and"] | str_p("&&")] >> rVergleich)));
      // An expression that an if without endif matches at least as far is
      // left to the statement rule, which reaches it through rule 28.
      const auto oderZeichen = root_node_d[as_lower_d["or"] | as_lower_d["xor"] | str_p("||")];
      rAusdruck = (dann(rKonjunktion, wiederholt("oOxX|", kette(5, oder >> oderZeichen >> rKonjunktion))) -
                   beginnt("iI", rIfElseOhneEndif)) -
                  beginnt("iI", rIfOhneEndif);

      // Statements.
      rZuweisung = dann(+(beginnt(kpszBuchstabe, rName) | beginnt("$", rDollarName) | beginnt("_", rUnterstrichName)) >>
                            root_node_d[ch_p('=')] >> rAusdruck,
                        kommentare);
      rAnweisung = dann(vorher(kommentare, (root_node_d[as_lower_d["if"]] >> gemerkt(rAusdruck, kiBedingung) >>
                                            as_lower_d["then"] >> gemerkt(rBlock, kiZweig) >>
                                            ((as_lower_d["else"] >> gemerkt(rBlock, kiZweig) >> as_lower_d["endif"]) |
                                             as_lower_d["endif"])) |
                                               rZuweisung | rAusdruck | beginnt("iI", rIfElseOhneEndif)),
                        kommentare);
      rIfElseOhneEndif = (root_node_d[as_lower_d["if"]] >> gemerkt(rAusdruck, kiBedingung) >>
                          no_node_d[as_lower_d["then"]] >> gemerkt(rBlock, kiZweig) >> no_node_d[as_lower_d["else"]] >>
                          gemerkt(rBlock, kiZweig)) |
                         rIfOhneEndif;
      rIfOhneEndif = root_node_d[as_lower_d["if"]] >> gemerkt(rAusdruck, kiBedingung) >>
                     no_node_d[as_lower_d["then"]] >> gemerkt(rBlock, kiZweig);
      // A run of ";" behind a statement nests a list for each, as a chain
      // does (kind 6).
      const auto strichpunkte = kette(kuStrichpunkte, root_node_d[ch_p(';')]);
      const auto anweisungen = liste(kuAnweisungen, (no_node_d[ch_p(';')] >> rAnweisung) | no_node_d[ch_p(';')]);
      rListe = dann(rAnweisung, wiederholt(";/", longest_d[(strichpunkte >> kommentare) |
                                                             *((root_node_d[ch_p(';')] >> rAnweisung >> anweisungen) >>
                                                               kommentare)]));
      rBlock = (ch_p('{') >> rListe >> !ch_p('}')) | rListe;
      rZeile = dann(vorher(kommentare, rBlock), kommentare) | dann(beginnt(kpszBuchstabe, rAufruf), kommentare) |
               dann(beginnt(kpszBuchstabe, rAddressAufruf), kommentare) | rKommentar;
      rStart = rZeile | rLeer;
    }

    TRegel<eStart> const& start() const { return rStart; }
  };
};

namespace {

// The rules are built once per grammar object; one object serves every parse.
const SGrammatik& krfnGrammatik() {
  static const SGrammatik kGrammatik;
  return kGrammatik;
}

// The children of freed nodes that wait to be freed, and whether the loop
// that frees them is running.
std::vector<TKnoten::children_t>* pvcAbbau = nullptr;
bool bAbbauLaeuft = false;

template <typename TParser>
TParseInfo tfnParse(const std::string& stText, const TParser& p) {
  const char* pAnfang = stText.c_str();
  try {
    const SParseLauf lauf;
    // As ast_parse, but the trees of the match are handed over instead of
    // copied: a copy recurses once per level, and a long run of ';' is a
    // tree as deep as the run is long. White space is skipped by a loop of
    // its own over the characters space_p takes: skipping through space_p
    // made a match, and a tree node, for every blank and an empty match at
    // every stop.
    using TIterPolitik = SLeerPolitik;
    using TScanPolitik = scanner_policies<TIterPolitik, ast_match_policy<const char*, TKnotenFabrik> >;
    TScanPolitik politik;
    const char* pStelle = pAnfang;
    const char* const pEnde = pAnfang + stText.size();
    scanner<const char*, TScanPolitik> scan(pStelle, pEnde, politik);
    tree_match<const char*, TKnotenFabrik> treffer = p.parse(scan);
    TParseInfo info;
    info.stop = pStelle;
    info.match = static_cast<bool>(treffer);
    info.full = info.match && pStelle == pEnde;
    info.length = treffer.length();
    info.trees.swap(treffer.trees);
    return info;
  } catch (const SZuTief&) {
    NMeldungen::vfnWirfSyntax(NMeldungen::EMeldungenID(NMeldungen::eExitSyntax), stfnZuTiefMeldung());
  }
}

}  // namespace

namespace NBaumIntern {

void vfnAbbauen(TKnoten* pKnoten) {
  if (pKnoten->children.empty()) {
    // Room for children but none in it: only the room is freed.
    pKnoten->~TKnoten();
    return;
  }
  if (pvcAbbau == nullptr) pvcAbbau = new std::vector<TKnoten::children_t>();
  pvcAbbau->emplace_back();
  pvcAbbau->back().swap(pKnoten->children);
  pKnoten->~TKnoten();
  if (bAbbauLaeuft) return;
  bAbbauLaeuft = true;
  while (!pvcAbbau->empty()) {
    // Freeing these children hands their own children to the list.
    TKnoten::children_t kinder;
    kinder.swap(pvcAbbau->back());
    pvcAbbau->pop_back();
  }
  bAbbauLaeuft = false;
}

namespace {

// Free lists of room for 1 to kuKlassen nodes, linked through the room
// itself; larger lists come from and go back to the system.
constexpr std::size_t kuKlassen = 16;
struct SFrei {
  SFrei* pNaechster;
};
SFrei* apFrei[kuKlassen + 1] = {};

}  // namespace

TKnoten* pfnHolen(std::size_t n) {
  if (n == 0) return nullptr;
  if (n <= kuKlassen && apFrei[n] != nullptr) {
    SFrei* p = apFrei[n];
    apFrei[n] = p->pNaechster;
    p->~SFrei();
    return reinterpret_cast<TKnoten*>(p);
  }
  return std::allocator<TKnoten>().allocate(n);
}

void vfnZurueck(TKnoten* p, std::size_t n) {
  if (p == nullptr) return;
  if (n > kuKlassen) {
    std::allocator<TKnoten>().deallocate(p, n);
    return;
  }
  apFrei[n] = ::new (static_cast<void*>(p)) SFrei{apFrei[n]};
}

}  // namespace NBaumIntern

namespace {

// uSchritte steps of the chain or list that the stub stands for, parsed
// again from where its steps begin (or from *ppStelle, which is left
// behind the last of them).
TBaumMatch::container_t vcfnNachspiel(const SKnotenWert& wert, std::size_t uSchritte,
                                      const char** ppStelle = nullptr) {
  const std::uint8_t uArt = wert.umfKette();
  if (uArt == 0 || uArt > kuArten || aNachspiel[uArt].pfnNachspiel == nullptr)
    NMeldungen::vfnInternalError(NMeldungen::eIntern127);
  const char* pStelle = ppStelle != nullptr ? *ppStelle : wert.pmfKettenAnfang();
  TBaumMatch::container_t baeume;
  {
    const SParseLauf lauf;
    baeume = aNachspiel[uArt].pfnNachspiel(aNachspiel[uArt].pParser, pStelle, wert.pmfTextEnde(), uSchritte);
  }
  if (ppStelle != nullptr) *ppStelle = pStelle;
  return baeume;
}

}  // namespace

void vfnAufklappen(const TKnoten& knoten) {
  if (!knoten.value.bmfStumpf() || knoten.value.bmfRest()) return;
  // The trees are read through const references, but their nodes are made
  // as objects of their containers, never const ones.
  TKnoten& stumpf = const_cast<TKnoten&>(knoten);
  const SKnotenWert wert = stumpf.value;
  TBaumMatch::container_t baeume = vcfnNachspiel(wert, wert.umfSchritte());
  if (baeume.size() != 1) NMeldungen::vfnInternalError(NMeldungen::eIntern127);
  // The operand in front of the chain, which the stub holds, goes to the
  // bottom of the steps, where the tree policy put it.
  TBaumMatch::container_t* pUnten = &baeume;
  while (!pUnten->empty() && pUnten->front().value.is_root()) pUnten = &pUnten->front().children;
  pUnten->insert(pUnten->begin(), std::make_move_iterator(stumpf.children.begin()),
                 std::make_move_iterator(stumpf.children.end()));
  stumpf.children.clear();
  // The rule number that the rule around the chain gave the stub went to
  // every level below it that had none.
  if (wert.id().to_long() != 0) {
    for (TBaumMatch::container_t* p = &baeume; !p->empty() && p->front().value.id().to_long() == 0;
         p = &p->front().children) {
      p->front().value.id(wert.id());
    }
  }
  stumpf.value = baeume.front().value;
  stumpf.children.swap(baeume.front().children);
}

void vfnKinderAufklappen(const TKnoten& knoten) {
  const auto& kinder = knoten.children;
  if (std::none_of(kinder.begin(), kinder.end(), [](const TKnoten& k) { return k.value.bmfRest(); })) return;
  TKnoten& eltern = const_cast<TKnoten&>(knoten);
  TBaumMatch::container_t neu;
  for (TKnoten& kind : eltern.children) {
    if (!kind.value.bmfRest()) {
      neu.push_back(std::move(kind));
      continue;
    }
    TBaumMatch::container_t rest = vcfnNachspiel(kind.value, kind.value.umfSchritte());
    neu.insert(neu.end(), std::make_move_iterator(rest.begin()), std::make_move_iterator(rest.end()));
  }
  eltern.children.swap(neu);
}

bool bfnKetteLesen(const TKnoten& stumpf, const std::function<void(const TKnoten&, bool)>& fnStufe) {
  SKnotenWert wert = stumpf.value;
  if (!wert.bmfStumpf() || wert.bmfRest() || wert.umfKette() == kuStrichpunkte) return false;
  const char* pStelle = wert.pmfKettenAnfang();
  std::size_t uOffen = wert.umfSchritte();
  std::vector<const TKnoten*> vcStufen;
  bool bUnten = true;
  while (uOffen > 0) {
    const std::size_t uTeil = std::min(uOffen, kuListenTeil);
    const TBaumMatch::container_t baeume = vcfnNachspiel(wert, uTeil, &pStelle);
    uOffen -= uTeil;
    // The part's steps nest as the chain's do: its last step on top, each
    // level's first child the level below it.
    if (baeume.size() != 1) NMeldungen::vfnInternalError(NMeldungen::eIntern127);
    vcStufen.clear();
    const TKnoten* pStufe = &baeume.front();
    for (std::size_t u = 0; u < uTeil; ++u) {
      vcStufen.push_back(pStufe);
      if (u + 1 < uTeil) {
        if (pStufe->children.empty()) NMeldungen::vfnInternalError(NMeldungen::eIntern127);
        pStufe = &pStufe->children.front();
      }
    }
    for (auto it = vcStufen.rbegin(); it != vcStufen.rend(); ++it) {
      fnStufe(**it, bUnten);
      bUnten = false;
    }
  }
  return true;
}

std::size_t ufnKinderAnzahl(const TKnoten& knoten) {
  std::size_t u = 0;
  for (const TKnoten& kind : knoten.children) u += kind.value.bmfRest() ? kind.value.umfSchritte() : 1;
  return u;
}

void vfnRestLesen(const TKnoten& rest, const std::function<void(const TKnotenConstIter&)>& fnKind) {
  if (!rest.value.bmfRest()) NMeldungen::vfnInternalError(NMeldungen::eIntern127);
  SKnotenWert wert = rest.value;
  std::size_t uOffen = wert.umfSchritte();
  while (uOffen > 0) {
    const std::size_t uTeil = std::min(uOffen, kuListenTeil);
    const char* pStelle = wert.pmfKettenAnfang();
    const TBaumMatch::container_t baeume = vcfnNachspiel(wert, uTeil, &pStelle);
    uOffen -= uTeil;
    wert = SKnotenWert::smfRest(pStelle, wert.pmfTextEnde(), static_cast<std::uint32_t>(uOffen), wert.umfKette());
    for (auto it = baeume.begin(); it != baeume.end(); ++it) fnKind(it);
  }
}

bool bfnStrichpunktStumpf(const TKnoten& knoten) {
  return knoten.value.bmfStumpf() && knoten.value.umfKette() == kuStrichpunkte;
}

std::size_t ufnKettenTiefe() { return uKettenTiefe; }

void vfnKettenTiefeSetzen(std::size_t uTiefe) { uKettenTiefe = uTiefe == 0 ? kuKettenTiefe : uTiefe; }

TParseInfo tfnParseZeile(const std::string& stText) { return tfnParse(stText, krfnGrammatik() >> !end_p); }

namespace {

bool bfnZiffer(char c) { return c >= '0' && c <= '9'; }

// The kind of literal the grammar reads the whole text [p, pEnde) as, for
// three plain forms: digits (1), digits with a whole-number type keyword
// such as «65534u16» (18), digits, a point, digits and a float keyword such
// as «3.14f32» (19); 0 for any other text. (Only one literal rule reads
// such a text to its end, and a plain number ties with the real-number rule,
// which the grammar settles for the later one.)
int ifnEinfachesLiteral(const char* p, const char* pEnde) {
  const char* q = p;
  while (q != pEnde && bfnZiffer(*q)) ++q;
  if (q == p) return 0;
  if (q == pEnde) return eGanzzahl;
  if (pEnde - q == 3 && (*q == 'u' || *q == 's' || *q == 'b') && bfnZiffer(q[1]) && bfnZiffer(q[2])) return eGanzzahlTyp;
  if (*q != '.') return 0;
  const char* r = ++q;
  while (r != pEnde && bfnZiffer(*r)) ++r;
  if (r == q || pEnde - r != 3 || *r != 'f' || !bfnZiffer(r[1]) || !bfnZiffer(r[2])) return 0;
  return eRealTyp;
}

// The predefined statements are, all but nine, «NAME=LITERAL» of the plain
// forms above: their tree (the assignment over the name and the literal,
// each node a range of the text) is built here as the grammar builds it,
// without trying the grammar's rules one by one. False for any other text.
bool bfnEinfacheZuweisung(const std::string& stText, TParseInfo& info) {
  const char* const pAnfang = stText.data();
  const char* const pEnde = pAnfang + stText.size();
  const char* const pGleich = static_cast<const char*>(std::memchr(pAnfang, '=', stText.size()));
  if (pGleich == nullptr || pGleich == pAnfang) return false;
  auto bBuchstabe = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  if (!bBuchstabe(*pAnfang)) return false;
  for (const char* p = pAnfang + 1; p != pGleich; ++p)
    if (!bBuchstabe(*p) && !bfnZiffer(*p) && *p != '_') return false;
  const std::string stName(pAnfang, pGleich);
  if (stName == "if" || stName == "else" || stName == "endif") return false;
  const int iLiteral = ifnEinfachesLiteral(pGleich + 1, pEnde);
  if (iLiteral == 0) return false;
  TKnoten zuweisung(SKnotenWert(pGleich, pGleich + 1));
  zuweisung.value.id(parser_id(static_cast<std::size_t>(eZuweisung)));
  zuweisung.children.reserve(2);
  zuweisung.children.push_back(TKnoten(SKnotenWert(pAnfang, pGleich)));
  zuweisung.children.back().value.id(parser_id(static_cast<std::size_t>(eVariable)));
  zuweisung.children.push_back(TKnoten(SKnotenWert(pGleich + 1, pEnde)));
  zuweisung.children.back().value.id(parser_id(static_cast<std::size_t>(iLiteral)));
  info.trees.clear();
  info.trees.push_back(std::move(zuweisung));
  info.stop = pEnde;
  info.match = true;
  info.full = true;
  info.length = stText.size();
  return true;
}

}  // namespace

TParseInfo tfnParseListenEintrag(const std::string& stText) {
  TParseInfo info;
  if (bfnEinfacheZuweisung(stText, info)) return info;
  return tfnParse(stText, krfnGrammatik());
}

TParseInfo tfnParseListenEintragMitRegeln(const std::string& stText) { return tfnParse(stText, krfnGrammatik()); }

std::string stfnZuTiefMeldung() {
  return NMeldungen::cMsg.stmfSyntax("Anweisung zu tief verschachtelt: höchstens 200 Ebenen aus Klammern, "
                                     "Funktionsaufrufen und if-Anweisungen");
}

int ifnKnotenID(const TKnoten& knoten) { return static_cast<int>(knoten.value.id().to_long()); }

std::string stfnKnotenText(const TKnoten& knoten) { return std::string(knoten.value.begin(), knoten.value.end()); }

std::string_view svfnKnotenText(const TKnoten& knoten) {
  const char* pVon = knoten.value.begin();
  return pVon == nullptr ? std::string_view() : std::string_view(pVon, static_cast<std::size_t>(knoten.value.end() - pVon));
}

TKnoten kfnKopie(const TKnoten& knoten) {
  TKnoten kopie(knoten.value);
  // Pairs of an original and its copy whose children are still to copy.
  std::vector<std::pair<const TKnoten*, TKnoten*> > vcOffen{{&knoten, &kopie}};
  while (!vcOffen.empty()) {
    const std::pair<const TKnoten*, TKnoten*> paar = vcOffen.back();
    vcOffen.pop_back();
    paar.second->children.reserve(paar.first->children.size());
    for (const TKnoten& kind : paar.first->children) paar.second->children.push_back(TKnoten(kind.value));
    for (std::size_t i = 0; i < paar.first->children.size(); ++i)
      vcOffen.emplace_back(&paar.first->children[i], &paar.second->children[i]);
  }
  return kopie;
}

std::string stfnKnotenDump(const TKnoten& knoten) {
  // Without recursion: a node's text, then its children, then ")".
  std::string stAus;
  struct SSchritt {
    const TKnoten* pKnoten;  // nullptr: close the list of children
  };
  std::vector<SSchritt> vcOffen{{&knoten}};
  std::vector<bool> vcErstes;  // per open list of children: nothing written yet
  while (!vcOffen.empty()) {
    const SSchritt schritt = vcOffen.back();
    vcOffen.pop_back();
    if (schritt.pKnoten == nullptr) {
      stAus += ')';
      vcErstes.pop_back();
      continue;
    }
    if (!vcErstes.empty()) {
      if (!vcErstes.back()) stAus += ' ';
      vcErstes.back() = false;
    }
    const TKnoten& k = *schritt.pKnoten;
    vfnAufklappen(k);
    vfnKinderAufklappen(k);
    stAus += std::to_string(ifnKnotenID(k));
    stAus += '\'';
    stAus += stfnKnotenText(k);
    stAus += '\'';
    if (k.children.empty()) continue;
    stAus += '(';
    vcErstes.push_back(true);
    vcOffen.push_back({nullptr});
    for (auto it = k.children.rbegin(); it != k.children.rend(); ++it) vcOffen.push_back({&*it});
  }
  return stAus;
}

std::string stfnBaumDump(const TParseInfo& info) {
  std::string stAus;
  for (auto it = info.trees.begin(); it != info.trees.end(); ++it) {
    if (it != info.trees.begin()) stAus += " | ";
    stAus += stfnKnotenDump(*it);
  }
  return stAus;
}

}  // namespace NVelqor
