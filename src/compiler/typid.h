// Grammar node ids: the number of the statement-grammar rule that built a
// node. The catalogue uses them to say which argument kinds a function takes.
#pragma once

namespace NVelqor {

enum ETypID : int {
  eBeliebig = 0,          // any kind (argument-kind rows only)
  eVariable = 3,          // a name
  eGAName = 4,            // "text" without type suffix
  eFunktionsAufruf = 5,   // name(args)
  eUnaer = 7,             // "!" or "-" before a non-literal operand
  eGALiteral = 21,        // '1/2/3u08'
  eGANameTyp = 24,        // "text"u08
  eAddressAufruf = 36     // address(...)
};

}  // namespace NVelqor
