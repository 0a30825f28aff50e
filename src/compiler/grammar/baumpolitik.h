// The tree policy of the statement grammar: included wherever a tree of the
// statement grammar is parsed, so that every parse uses this one.
#pragma once

#include <iterator>
#include <utility>

#include "compiler/grammar/grammar.h"

// How the trees of the statement grammar grow. The library's policy copies
// each subtree whenever it joins two matches: every operator of a chain
// «a + b + c ...» copied the whole chain built so far, and every statement
// of a long «;» list made the list's children be copied once more. Here
// the subtrees are moved instead, with the same resulting tree; the rest of
// the policy is the library's.
namespace boost {
namespace spirit {
BOOST_SPIRIT_CLASSIC_NAMESPACE_BEGIN

template <>
struct ast_tree_policy<ast_match_policy<const char*, NVelqor::SKnotenFabrik, nil_t>, NVelqor::SKnotenFabrik, nil_t>
    : public common_tree_tree_policy<ast_match_policy<const char*, NVelqor::SKnotenFabrik, nil_t>,
                                     NVelqor::SKnotenFabrik> {
  typedef ast_match_policy<const char*, NVelqor::SKnotenFabrik, nil_t> match_policy_t;
  typedef match_policy_t::match_t match_t;
  typedef match_policy_t::iterator_t iterator_t;
  typedef tree_match<iterator_t, NVelqor::SKnotenFabrik, nil_t>::container_t container_t;

  template <typename MatchAT, typename MatchBT>
  static void concat(MatchAT& a, MatchBT const& b) {
    if (0 != b.trees.size() && b.trees.begin()->value.is_root()) {
      // b brings a root: it takes a's trees as its first children.
      container_t tmp;
      std::swap(a.trees, tmp);
      std::swap(b.trees, a.trees);
      container_t* pnon_root_trees = &a.trees;
      while (pnon_root_trees->size() > 0 && pnon_root_trees->begin()->value.is_root()) {
        pnon_root_trees = &pnon_root_trees->begin()->children;
      }
      pnon_root_trees->insert(pnon_root_trees->begin(), std::make_move_iterator(tmp.begin()),
                              std::make_move_iterator(tmp.end()));
    } else if (0 != a.trees.size() && a.trees.begin()->value.is_root()) {
      // a is a root: b's trees become its further children.
      container_t& children = a.trees.begin()->children;
      children.insert(children.end(), std::make_move_iterator(b.trees.begin()), std::make_move_iterator(b.trees.end()));
    } else {
      a.trees.insert(a.trees.end(), std::make_move_iterator(b.trees.begin()), std::make_move_iterator(b.trees.end()));
    }
  }

  template <typename MatchT, typename Iterator1T, typename Iterator2T>
  static void group_match(MatchT& m, parser_id const& id, Iterator1T const& first, Iterator2T const& last) {
    if (!m) return;
    typedef typename tree_match<iterator_t, NVelqor::SKnotenFabrik, nil_t>::container_t cont_t;
    typedef typename cont_t::iterator cont_iterator_t;
    typedef NVelqor::SKnotenFabrik::factory<iterator_t> factory_t;

    if (m.trees.size() == 1) {
      // The rule's number goes to the node it built and down the chain of
      // first children that have none yet (nodes of root_node_d).
      cont_t* punset_id = &m.trees;
      while (punset_id->size() > 0 && punset_id->begin()->value.id() == 0) {
        punset_id->begin()->value.id(id);
        punset_id = &punset_id->begin()->children;
      }
      m.trees.begin()->value.is_root(false);
    } else {
      match_t newmatch(m.length(),
                       m.trees.empty() ? factory_t::empty_node() : factory_t::create_node(first, last, false));
      std::swap(newmatch.trees.begin()->children, m.trees);
      newmatch.trees.begin()->value.id(id);
      for (cont_iterator_t i = newmatch.trees.begin(); i != newmatch.trees.end(); ++i) {
        if (i->value.id() == 0) i->value.id(id);
      }
      m = newmatch;
    }
  }

  template <typename FunctorT, typename MatchT>
  static void apply_op_to_match(FunctorT const& op, MatchT& m) {
    op(m);
  }
};

BOOST_SPIRIT_CLASSIC_NAMESPACE_END
}  // namespace spirit
}  // namespace boost

