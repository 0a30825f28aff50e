// The parser library's headers as the section, configuration, macro, web
// and command-line readers use them (the statement grammar has its own in
// compiler/grammar/bibliothek.h). The library copies the empty value of a
// failed match; GCC, under the sanitizers' instrumentation, takes that copy
// for a read of an uninitialized value, in the library's own code. The
// warnings are off for these headers only.
#pragma once

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wuninitialized"
#endif
#include <boost/spirit/include/classic_confix.hpp>
#include <boost/spirit/include/classic_core.hpp>
#include <boost/spirit/include/classic_directives.hpp>
#include <boost/spirit/include/classic_push_back_actor.hpp>
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
