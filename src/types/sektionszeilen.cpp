/*
 * Decides line kinds by prefixes at fixed offsets and keeps no state. The public tests are built
 * from three helpers: a word test that works at any offset, a skip over spaces and tabs, and the
 * length of a leading closed block comment.
 */
#include "types/sektionszeilen.h"

namespace NVelqor {

namespace {

bool bfnAb(const std::string& st, std::size_t i, const char* pszWort) {
  const std::size_t n = std::char_traits<char>::length(pszWort);
  // The i <= size guard keeps compare from throwing std::out_of_range; at i == size only an empty
  // word matches.
  return i <= st.size() && st.compare(i, n, pszWort, n) == 0;
}

std::size_t ufnNachBlanks(const std::string& st, std::size_t i) {
  while (i < st.size() && (st[i] == ' ' || st[i] == '\t')) ++i;
  return i;
}

// Length of the block comment at the start of the line, 0 when the line
// does not begin with a closed one.
std::size_t ufnBlockKommentar(const std::string& st) {
  if (!bfnAb(st, 0, "/*")) return 0;
  const std::size_t u = st.find("*/", 2);
  return u == std::string::npos ? 0 : u + 2;
}

}  // namespace

bool bfnSektionsGrenze(const std::string& stZeile) {
  return bfnAb(stZeile, 0, "#addto [") || bfnAb(stZeile, 0, "[") || bfnAb(stZeile, 0, "-]");
}

bool bfnSektionsKopf(const std::string& stZeile, const std::string& stKopf) {
  return stZeile.compare(0, stKopf.size(), stKopf) == 0;
}

bool bfnKopieKopf(const std::string& stZeile, const std::string& stKopf) {
  std::size_t i = ufnNachBlanks(stZeile, 0);
  if (!bfnAb(stZeile, i, "#addto")) return false;
  i += 6;
  const std::size_t j = ufnNachBlanks(stZeile, i);
  // j > i demands at least one blank after "#addto": "#addto [Macros]" passes, "#addto[Macros]"
  // fails.
  return j > i && stZeile.compare(j, stKopf.size(), stKopf) == 0;
}

bool bfnGanzKommentar(const std::string& stZeile) {
  if (bfnAb(stZeile, 0, "//")) return true;
  const std::size_t i = ufnBlockKommentar(stZeile);
  return i > 0 && (i == stZeile.size() || bfnAb(stZeile, i, "//"));
}

bool bfnKommentarOderBlanks(const std::string& stZeile) {
  return bfnGanzKommentar(stZeile) || stZeile.find_first_not_of(" \t") == std::string::npos;
}

bool bfnKommentarOderLeer(const std::string& stZeile) {
  const std::size_t i = ufnBlockKommentar(stZeile);
  if (bfnAb(stZeile, i, "//")) return true;
  return stZeile.find_first_not_of(' ', i) == std::string::npos;
}

}  // namespace NVelqor
