// The parser library's headers as the statement grammar and its tests use
// them. The library's grammar helper hands itself to a shared pointer in
// its constructor and deletes itself if that pointer's count cannot be
// allocated; the compiler follows that out-of-memory path into the
// constructor's cleanup and warns of a use after free. The library also
// copies the empty value of a failed match, which GCC, under the
// sanitizers' instrumentation, takes for a read of an uninitialized value.
// The warnings are off for these headers only; include this header before
// any other header of the grammar, so that the library is first read here.
#pragma once

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wuninitialized"
#if __GNUC__ >= 12
#pragma GCC diagnostic ignored "-Wuse-after-free"
#endif
#endif
#include <boost/spirit/include/classic_confix.hpp>
#include <boost/spirit/include/classic_core.hpp>

#include "compiler/grammar/baumpolitik.h"
#include "compiler/grammar/grammar.h"
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
