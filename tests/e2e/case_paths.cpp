// Built apart from the runner: the build recompiles this small file whenever a
// case file changes, so the test binary is relinked and its tests are listed
// anew.
#include "case_paths.h"

const char* const kstFaelleOrdner = VELQOR_CASES_DIR;
const char* const kstVelqor = VELQOR_BINARY;
