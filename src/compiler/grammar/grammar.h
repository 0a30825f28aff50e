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
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "compiler/grammar/knotenliste.h"
#include "compiler/grammar/typid.h"

namespace NVelqor {

// The value of a tree node: its rule number and its text, a range of the
// statement text (empty for an inner node). The statement text must outlive
// the tree, as it must for the stop pointer of a parse. 24 bytes: the parse
// makes, moves and drops several hundred thousand nodes in a large program
// (a statement's text is far below 4 GiB, the limit of every input).
class SKnotenWert {
 public:
  typedef const char* iterator_t;
  typedef const char* const_iterator_t;

  SKnotenWert() = default;
  SKnotenWert(const char* pAnfang, const char* pEnde)
      : pVon(pAnfang), uLaenge(static_cast<std::uint32_t>(pEnde - pAnfang)) {}

  const char* begin() const { return pVon; }
  const char* end() const { return pVon + uLaenge; }
  bool is_root() const { return bWurzel; }
  void is_root(bool b) { bWurzel = b; }
  boost::spirit::classic::parser_id id() const { return boost::spirit::classic::parser_id(uRegel); }
  void id(boost::spirit::classic::parser_id r) { uRegel = r.to_long(); }
  const boost::spirit::classic::nil_t& value() const { return knNichts; }
  void value(const boost::spirit::classic::nil_t&) {}
  void swap(SKnotenWert& x) { std::swap(*this, x); }

 private:
  static constexpr boost::spirit::classic::nil_t knNichts{};
  const char* pVon = nullptr;
  std::size_t uRegel = 0;  // the rule's number (the library's parser_id)
  std::uint32_t uLaenge = 0;
  bool bWurzel = false;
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

// Node id and node text.
int ifnKnotenID(const TKnoten& knoten);
std::string stfnKnotenText(const TKnoten& knoten);

// A copy of a subtree, made without recursion.
TKnoten kfnKopie(const TKnoten& knoten);

// Debug dump of a tree: id, the text in single quotes, and the children in
// parentheses separated by blanks, e.g. «a = 1» gives 13'='(3'a' 1'1').
// Several top-level trees are separated by " | ".
std::string stfnBaumDump(const TParseInfo& info);
std::string stfnKnotenDump(const TKnoten& knoten);

}  // namespace NVelqor
