// Where the end-to-end runner finds its case files and the compiler under test.
#pragma once

extern const char* const kstFaelleOrdner;  // tests/cases
extern const char* const kstVelqor;        // the built velqor binary
