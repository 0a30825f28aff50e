// Builds the global tables of every module once, in a fixed order, before
// any phase runs. Each module fills its own tables from its data arrays.
#pragma once

#include "compiler/graph/objekt.h"

namespace NStart {
// Idempotent: the first call fills every table, later calls do nothing.
void vfnStartup();

// Back to the state of a fresh process after start-up, for one more run of
// the compiler in the same process (the fuzz harness runs thousands): every
// module's run state is emptied, the start-up tables stay.
void vfnLaufZuruecksetzen();

// The first phase of every compilation: the objects of the predefined
// statements (all but the version entry, which comes last) in the empty
// vector. They are the same for every run of one table; after
// vfnVordefiniertMerken(true) the first run keeps what they left (objects,
// symbol tables, parser state) and every later run of the current table
// starts from a copy of it instead of parsing them again (a harness that
// runs the compiler many times in one process).
void vfnVordefinierteObjekte(NVelqor::TObjektVektor& vcObjekte);
void vfnVordefiniertMerken(bool bMerken);
}  // namespace NStart
