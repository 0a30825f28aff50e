// Statement grammar: parses one statement text into a syntax tree whose
// node ids are the rule numbers of NVelqor::ETypID. The grammar itself lives
// in grammar.cpp only (it is heavy to compile); this header gives the tree
// types and the two parse forms.
//
// Trees are built for size and depth: a node's text is a range of the
// parsed statement (nothing is copied), subtrees are moved rather than
// copied while the tree grows, and a tree is freed without recursion (the
// node type below), so that a sum of a hundred thousand terms, which nests
// as deep as it has terms, is built and freed in linear time on any stack.
#pragma once

#include <boost/spirit/include/classic_ast.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "compiler/grammar/knotenliste.h"
#include "compiler/grammar/typid.h"

namespace NVelqor {

// The value of a tree node: its rule number and its text, a range of the
// statement text (empty for an inner node). The statement text must outlive
// the tree, as it must for the stop pointer of a parse. Kept small: a tree
// holds a node for every word and operator of its statement.
//
// A node can stand in for the bottom of a long chain of one operator level
// or of a run of ";" (see vfnAufklappen): it then has no text of its own but the place where
// the chain's steps begin, the end of the parsed text and the number of
// steps it stands for.
class SKnotenWert {
 public:
  typedef const char* iterator_t;
  typedef const char* const_iterator_t;

  SKnotenWert() = default;
  SKnotenWert(const char* pAnfang, const char* pEnde) : pVon(pAnfang), pBis(pEnde) {}

  const char* begin() const { return uSchritte == 0 ? pVon : nullptr; }
  const char* end() const { return uSchritte == 0 ? pBis : nullptr; }
  bool is_root() const { return bWurzel; }
  void is_root(bool b) { bWurzel = b; }
  boost::spirit::classic::parser_id id() const { return boost::spirit::classic::parser_id(std::size_t(uRegel)); }
  void id(boost::spirit::classic::parser_id r) { uRegel = static_cast<std::uint16_t>(r.to_long()); }
  const boost::spirit::classic::nil_t& value() const {
    static const boost::spirit::classic::nil_t kNichts{};
    return kNichts;
  }
  void value(const boost::spirit::classic::nil_t&) {}
  void swap(SKnotenWert& x) { std::swap(*this, x); }

  // A node standing in for the first uAnzahl steps of the chain of kind
  // uArt whose steps begin at pAnfang, in a text that ends at pEnde.
  static SKnotenWert smfStumpf(const char* pAnfang, const char* pEnde, std::uint32_t uAnzahl, std::uint8_t uArt) {
    SKnotenWert w(pAnfang, pEnde);
    w.uSchritte = uAnzahl;
    w.uKette = uArt;
    w.bWurzel = true;
    return w;
  }
  // A node behind the kept children of a list that stands for the steps
  // behind them: uAnzahl steps of the list kind uArt from pAnfang on.
  static SKnotenWert smfRest(const char* pAnfang, const char* pEnde, std::uint32_t uAnzahl, std::uint8_t uArt) {
    SKnotenWert w(pAnfang, pEnde);
    w.uSchritte = uAnzahl;
    w.uKette = uArt;
    return w;
  }
  bool bmfStumpf() const { return uSchritte != 0; }
  bool bmfRest() const { return uSchritte != 0 && uKette >= kuErsteListenArt; }
  // Kinds of chains are numbered below this one, kinds of lists from it on.
  static constexpr std::uint8_t kuErsteListenArt = 7;
  const char* pmfKettenAnfang() const { return pVon; }
  const char* pmfTextEnde() const { return pBis; }
  std::uint32_t umfSchritte() const { return uSchritte; }
  std::uint8_t umfKette() const { return uKette; }

 private:
  const char* pVon = nullptr;
  const char* pBis = nullptr;
  std::uint32_t uSchritte = 0;  // not 0: a stub for that many steps
  std::uint16_t uRegel = 0;     // the rule number
  bool bWurzel = false;
  std::uint8_t uKette = 0;      // the chain kind of a stub
};

// The node factory of the statement grammar: a leaf keeps the range it
// matched, an inner node none (its text is empty).
struct SKnotenFabrik {
  template <typename IteratorT>
  class factory {
   public:
    typedef IteratorT iterator_t;
    typedef SKnotenWert node_t;

    static node_t create_node(const iterator_t& first, const iterator_t& last, bool is_leaf_node) {
      return is_leaf_node ? node_t(first, last) : node_t();
    }
    static node_t empty_node() { return node_t(); }
    // Leaves of one match lie side by side in the text.
    template <typename ContainerT>
    static node_t group_nodes(const ContainerT& nodes) {
      if (nodes.empty()) return node_t();
      return node_t(nodes.begin()->value.begin(), nodes.back().value.end());
    }
  };
};

namespace NBaumIntern {
struct SRaum;
}  // namespace NBaumIntern

}  // namespace NVelqor

namespace boost {
namespace spirit {
BOOST_SPIRIT_CLASSIC_NAMESPACE_BEGIN

// The node of the statement trees: the library's node with a child list of
// its own (knotenliste.h) in place of a vector. 40 bytes. Freeing a node
// does not free its children recursively: they are handed to a loop, so a
// tree of any depth is freed on a flat stack (NVelqor::NBaumIntern).
template <>
struct tree_node<NVelqor::SKnotenWert> {
  typedef NVelqor::SKnotenWert parse_node_t;
  typedef NVelqor::CKnotenListe<tree_node, NVelqor::NBaumIntern::SRaum> children_t;
  typedef children_t::iterator tree_iterator;
  typedef children_t::const_iterator const_tree_iterator;

  parse_node_t value;
  children_t children;

  tree_node() = default;
  explicit tree_node(const parse_node_t& v) : value(v) {}
  tree_node(const parse_node_t& v, const children_t& c) : value(v), children(c) {}

  void swap(tree_node& x) noexcept {
    std::swap(value, x.value);
    children.swap(x.children);
  }
};

BOOST_SPIRIT_CLASSIC_NAMESPACE_END
}  // namespace spirit
}  // namespace boost

namespace NVelqor {

typedef boost::spirit::classic::tree_node<SKnotenWert> TKnoten;

namespace NBaumIntern {
// Frees a node whose children are handed over to a loop instead of being
// freed recursively (grammar.cpp).
void vfnAbbauen(TKnoten* pKnoten);
// Room for n nodes, and its return. Small child lists are kept for reuse:
// a parse makes and drops many of them.
TKnoten* pfnHolen(std::size_t n);
void vfnZurueck(TKnoten* p, std::size_t n);

// The room of the child lists. A node that owns no room for children holds
// nothing to free: its life ends without a destructor call, which keeps
// this path free of the recursion into the children's destructor.
struct SRaum {
  static TKnoten* pfnHolen(std::size_t n) { return NBaumIntern::pfnHolen(n); }
  static void vfnZurueck(TKnoten* p, std::size_t n) { NBaumIntern::vfnZurueck(p, n); }
  static void vfnZerstoere(TKnoten* p) {
    if (p->children.data() != nullptr) vfnAbbauen(p);
  }
};
}  // namespace NBaumIntern

}  // namespace NVelqor

namespace NVelqor {

// The grammar object (37 tagged rules, start rule 17); defined in grammar.cpp.
struct SGrammatik;

typedef SKnotenFabrik TKnotenFabrik;
// Result of one parse: trees, stop pointer (into the parsed text), full flag.
typedef boost::spirit::classic::tree_parse_info<const char*, TKnotenFabrik> TParseInfo;
typedef boost::spirit::classic::tree_match<const char*, TKnotenFabrik> TBaumMatch;
static_assert(std::is_same<TBaumMatch::node_t, TKnoten>::value, "one node type");
// Iterator over the children of a node; the evaluator walks the tree with it.
typedef TBaumMatch::tree_iterator TKnotenIter;
typedef TBaumMatch::const_tree_iterator TKnotenConstIter;

// Most levels of parentheses, call arguments and if statements one inside
// the other that a statement may have. A statement nested deeper is refused
// (see tfnParseZeile); the grammar descends once per level, so the limit
// keeps the parse far from the end of any stack.
constexpr int kiMaxVerschachtelung = 200;

// Statement line of a section or an expanded function macro: the grammar
// followed by an optional end of input, so trailing white space is accepted.
// The text must outlive the result (its stop pointer points into it).
// A statement nested deeper than kiMaxVerschachtelung raises
// NMeldungen::CSyntaxError 4 with the text of stfnZuTiefMeldung.
TParseInfo tfnParseZeile(const std::string& stText);
TParseInfo tfnParseZeile(std::string&&) = delete;  // the text must outlive the tree
// Internal statement list (predefined and generated import statements): the
// grammar alone, so trailing white space leaves the parse incomplete.
// Nesting as in tfnParseZeile.
// A plain «NAME=LITERAL» (most predefined statements) gets its tree without
// the grammar's rules being tried, the same tree as theirs.
TParseInfo tfnParseListenEintrag(const std::string& stText);
TParseInfo tfnParseListenEintrag(std::string&&) = delete;
// The same by the grammar's rules alone, whatever the text.
TParseInfo tfnParseListenEintragMitRegeln(const std::string& stText);
TParseInfo tfnParseListenEintragMitRegeln(std::string&&) = delete;

// The translated message of a statement nested too deeply.
std::string stfnZuTiefMeldung();

// A node that stands in for the bottom of a long operator chain is replaced,
// in place, by the levels it stands for, parsed again from the text; any
// other node is left as it is. Whoever reads the children of an operator
// node calls it first (the tree is otherwise read through const
// references: the replacement gives the tree it would have had from the
// start). A parse keeps at most 2 * ufnKettenTiefe() levels of a chain
// above such a node.
void vfnAufklappen(const TKnoten& knoten);
// Children that the parse left to a node behind the kept children of a
// list (the statements behind «;», the arguments of a call behind «,»; see
// SKnotenWert::smfRest): vfnKinderAufklappen puts them in that node's
// place, parsed again from the text, so that the children are all there;
// vfnRestLesen hands them to fnKind one after the other, a part at a time,
// for a reader that takes them in order and needs each only while it
// reads it.
void vfnKinderAufklappen(const TKnoten& knoten);
void vfnRestLesen(const TKnoten& rest, const std::function<void(const TKnotenConstIter&)>& fnKind);
// The levels of the operator chain that a stub stands for (a node that
// vfnAufklappen would replace), from the bottom up, parsed again from the
// text a part at a time: fnStufe gets each level's operator node while its
// part lives, its last child the operand to its right; the lowest level
// (bUnten) lacks the operand in front of the chain, which the stub holds.
// False, and nothing read, for any other node.
bool bfnKetteLesen(const TKnoten& stumpf, const std::function<void(const TKnoten& stufe, bool bUnten)>& fnStufe);
// The number of children of a call's node, those left to such a node
// counted in.
std::size_t ufnKinderAnzahl(const TKnoten& knoten);
// A stub for part of a run of ";" behind a statement («a = 1;;;;»), which
// nests a list for each ";": every list it stands for holds nothing but the
// list below it, and the stub holds the statement, so it reads as the
// lowest of them and needs no replacement to be evaluated.
bool bfnStrichpunktStumpf(const TKnoten& knoten);
// Levels of a chain kept above the node that stands in for its bottom. The
// evaluator makes one object per level, from the top down, before it reads
// any operand, so a chain deeper than the object limit ends with that error
// long before its bottom. A test may set another depth (0: the default).
std::size_t ufnKettenTiefe();
void vfnKettenTiefeSetzen(std::size_t uTiefe);

// Node id and node text.
int ifnKnotenID(const TKnoten& knoten);
std::string stfnKnotenText(const TKnoten& knoten);
// The same text read in place, for a comparison.
std::string_view svfnKnotenText(const TKnoten& knoten);

// A copy of a subtree, made without recursion.
TKnoten kfnKopie(const TKnoten& knoten);

// Debug dump of a tree: id, the text in single quotes, and the children in
// parentheses separated by blanks, e.g. «a = 1» gives 13'='(3'a' 1'1').
// Several top-level trees are separated by " | ".
std::string stfnBaumDump(const TParseInfo& info);
std::string stfnKnotenDump(const TKnoten& knoten);

}  // namespace NVelqor
