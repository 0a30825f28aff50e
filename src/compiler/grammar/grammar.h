// Statement grammar: parses one statement text into a syntax tree whose
// node ids are the rule numbers of NVelqor::ETypID. The grammar itself lives
// in grammar.cpp only (it is heavy to compile); this header gives the tree
// types and the two parse forms.
#pragma once

#include <boost/spirit/include/classic_ast.hpp>

#include <string>

#include "compiler/grammar/typid.h"

namespace NVelqor {

// The grammar object (37 tagged rules, start rule 17); defined in grammar.cpp.
struct SGrammatik;

typedef boost::spirit::classic::node_val_data_factory<boost::spirit::classic::nil_t> TKnotenFabrik;
// Result of one parse: trees, stop pointer (into the parsed text), full flag.
typedef boost::spirit::classic::tree_parse_info<const char*, TKnotenFabrik> TParseInfo;
typedef boost::spirit::classic::tree_match<const char*, TKnotenFabrik> TBaumMatch;
// A node of the tree; value.id() is its rule number, value.begin()/end() its text.
typedef TBaumMatch::node_t TKnoten;
// Iterator over the children of a node; the evaluator walks the tree with it.
typedef TBaumMatch::tree_iterator TKnotenIter;
typedef TBaumMatch::const_tree_iterator TKnotenConstIter;

// Statement line of a section or an expanded function macro: the grammar
// followed by an optional end of input, so trailing white space is accepted.
// The text must outlive the result (its stop pointer points into it).
TParseInfo tfnParseZeile(const std::string& stText);
// Internal statement list (predefined and generated import statements): the
// grammar alone, so trailing white space leaves the parse incomplete.
TParseInfo tfnParseListenEintrag(const std::string& stText);

// Node id and node text.
int ifnKnotenID(const TKnoten& knoten);
std::string stfnKnotenText(const TKnoten& knoten);

// Debug dump of a tree: id, the text in single quotes, and the children in
// parentheses separated by blanks, e.g. «a = 1» gives 13'='(3'a' 1'1').
// Several top-level trees are separated by " | ".
std::string stfnBaumDump(const TParseInfo& info);
std::string stfnKnotenDump(const TKnoten& knoten);

}  // namespace NVelqor
