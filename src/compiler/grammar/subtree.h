// Work on a statement's syntax tree: the canonical rebuilt text of a
// subtree, the search for a keyword leaf among a node's children, and the
// sharing of a subexpression that occurs a second time.
#pragma once

#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "compiler/grammar/grammar.h"
#include "diagnostics/messages.h"
#include "types/objektarten.h"

namespace NVelqor {

// Rebuilt text of the subtree below the node: infix operators as
// "(left op right)", calls as "f( a, b)", prefix operators as "-( x)",
// a short string with its "c14" suffix, a leaf as its text.
std::string stfnErmittleZeile(const TKnoten& knoten);
inline std::string stfnErmittleZeile(const TKnotenConstIter& it) { return stfnErmittleZeile(*it); }

// Searches the children of the node from uIndex on for the keyword leaf
// stSchluessel (any letter case; comments are passed over). When it is found
// after uIndex: uIndex, stText and iID describe the child in front of it and
// the result is 1. Found at uIndex itself: 0, uIndex unchanged. Not found: 0,
// uIndex = number of children.
int ifnFindeParserNode(const TKnoten& knoten, const std::string& stSchluessel, unsigned& uIndex,
                       std::string& stText, int& iID);
inline int ifnFindeParserNode(const TKnotenConstIter& it, const std::string& stSchluessel, unsigned& uIndex,
                              std::string& stText, int& iID) {
  return ifnFindeParserNode(*it, stSchluessel, uIndex, stText, iID);
}

// Kinds whose subexpressions are never shared: the if and else gates,
// writeresponse, write and sendudp.
bool bfnNieTeilen(int eTyp);


// Sharing step of a subexpression, written over the object type so that it
// does not depend on the object graph: the evaluator instantiates it with
// its object class, its map of subtree texts (NInternals::mpParserObjekt)
// and the option flag SOptions::bNoDupe as bTeilen.
// With n objects at the call, uStatus becomes n + 1 when sharing was not
// tried (result empty), n + 2 when the subtree text was looked up and not
// found (result the text), and the new object count + 3 when the subtree was
// shared (result the shared object's functional text).
// TObjekt needs: eTyp, stFunktional, vmfNeuesLeerObjekt, vmfNeuerParameter,
// vmfNeueAbhaengigkeit, and a value-initialised new object must be valid.
namespace NTeilbaumIntern {
// The new empty object: an object vector of the graph makes it in its own
// store; a plain vector of pointers (the unit test's stand-in) gets one from
// new.
template <typename TVektor>
auto pfnAnhaengen(TVektor& objekte, int) -> decltype(objekte.pmfNeuAnhaengen()) {
  return objekte.pmfNeuAnhaengen();
}
template <typename TVektor>
typename TVektor::value_type pfnAnhaengen(TVektor& objekte, long) {
  typename TVektor::value_type p = new std::remove_pointer_t<typename TVektor::value_type>();
  objekte.push_back(p);
  return p;
}
}  // namespace NTeilbaumIntern

template <typename TObjekt, typename TVektor>
std::string stfnVermeideDoppeltesT(const TKnoten& knoten, TVektor& objekte,
                                   const std::map<std::string, TObjekt*>& mpParserObjekt, bool bTeilen, int eTyp,
                                   unsigned uParent, bool bParameter, bool bParentAbhaengig,
                                   bool bVomParentAbhaengig, unsigned& uStatus) {
  const std::size_t n = objekte.size();
  uStatus = static_cast<unsigned>(n + 1);
  if (!bTeilen || bfnNieTeilen(eTyp)) return std::string();

  uStatus = static_cast<unsigned>(n + 2);
  const std::string stText = stfnErmittleZeile(knoten);
  if (stText.empty()) return stText;
  const auto it = mpParserObjekt.find(stText);
  if (it == mpParserObjekt.end()) return stText;

  TObjekt* pLeer = NTeilbaumIntern::pfnAnhaengen(objekte, 0);
  uStatus = static_cast<unsigned>(objekte.size() + 3);
  TObjekt* pGeteilt = it->second;
  if (pGeteilt == nullptr) NMeldungen::vfnInternalError(NMeldungen::eIntern135);
  pGeteilt->vmfNeuesLeerObjekt(pLeer);
  if (bParameter || bParentAbhaengig || bVomParentAbhaengig) {
    // The parent is an existing object; a number outside the vector is a
    // broken caller, reported like the other faults of this step.
    if (uParent >= objekte.size()) NMeldungen::vfnInternalError(NMeldungen::eIntern135);
    TObjekt* pParent = objekte[uParent];
    if (bParameter) pParent->vmfNeuerParameter(pGeteilt);
    if (bParentAbhaengig) pGeteilt->vmfNeueAbhaengigkeit(pParent);
    if (bVomParentAbhaengig) pParent->vmfNeueAbhaengigkeit(pGeteilt);
  }
  pLeer->eTyp = NEibHelfer::eObjLeer;
  return std::string(pGeteilt->stFunktional);
}

}  // namespace NVelqor
