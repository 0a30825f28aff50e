#include "driver/optionswerte.h"

#include <cctype>
#include <climits>
#include <exception>

namespace po = boost::program_options;

namespace NDriver {

namespace {

bool bfnZiffer(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// The text of a one-word value; a second occurrence of the option or a
// value of several words is the library's own error.
const std::string& kstfnEinWert(boost::any& v, const std::vector<std::string>& vcWerte) {
  po::validators::check_first_occurrence(v);
  return po::validators::get_single_string(vcWerte);
}

// Decimal digits from position u to the end (at least one), added up while
// they stay at most uGrenze; false when a character is no digit. bUeber
// tells that the value passed uGrenze (the sum then stops at uGrenze + 1).
bool bfnZiffern(const std::string& st, std::size_t u, unsigned long long uGrenze, unsigned long long& uSumme,
                bool& bUeber) {
  uSumme = 0;
  bUeber = false;
  if (u >= st.size()) return false;
  for (; u < st.size(); ++u) {
    if (!bfnZiffer(st[u])) return false;
    if (!bUeber) uSumme = uSumme * 10 + static_cast<unsigned long long>(st[u] - '0');
    if (uSumme > uGrenze) {
      bUeber = true;
      uSumme = uGrenze + 1;
    }
  }
  return true;
}

// A word that the library takes for an option (a "-" and more), but that
// reads as a negative number: "-" followed by a digit, or by "." and a digit.
bool bfnNegativeZahl(const std::string& st) {
  if (st.size() < 2 || st[0] != '-') return false;
  if (bfnZiffer(st[1])) return true;
  return st[1] == '.' && st.size() > 2 && bfnZiffer(st[2]);
}

// A word that follows an option as one of its values: one the library would
// not read as an option (no "-" in front, or "-" alone), or a negative number.
bool bfnIstWert(const std::string& st) {
  if (st.empty() || st[0] != '-' || st == "-") return true;
  return bfnNegativeZahl(st);
}

// The option a word names and the value written into the same word, as the
// library reads them: "--name", "--name=value", "-x", "-xvalue". False for a
// word that is no option.
bool bfnOptionsWort(const std::string& st, std::string& stName, std::vector<std::string>& vcWerte) {
  if (st.size() > 2 && st[0] == '-' && st[1] == '-') {
    const std::size_t uGleich = st.find('=');
    stName = st.substr(2, uGleich == std::string::npos ? std::string::npos : uGleich - 2);
    if (uGleich != std::string::npos) vcWerte.push_back(st.substr(uGleich + 1));
    return !stName.empty();
  }
  if (st.size() >= 2 && st[0] == '-' && st[1] != '-') {
    stName = st.substr(0, 2);
    if (st.size() > 2) vcWerte.push_back(st.substr(2));
    return true;
  }
  return false;
}

}  // namespace

void validate(boost::any& v, const std::vector<std::string>& vcWerte, SOhneVorzeichen*, int) {
  const std::string& st = kstfnEinWert(v, vcWerte);
  unsigned long long uWert = 0;
  bool bUeber = false;
  const std::size_t uAnfang = (!st.empty() && st[0] == '+') ? 1 : 0;
  if (!bfnZiffern(st, uAnfang, UINT_MAX, uWert, bUeber) || bUeber)
    boost::throw_exception(po::invalid_option_value(st));
  v = SOhneVorzeichen{static_cast<unsigned>(uWert)};
}

void validate(boost::any& v, const std::vector<std::string>& vcWerte, SGanzzahl*, int) {
  const std::string& st = kstfnEinWert(v, vcWerte);
  const bool bNegativ = !st.empty() && st[0] == '-';
  const std::size_t uAnfang = (!st.empty() && (st[0] == '+' || st[0] == '-')) ? 1 : 0;
  unsigned long long uBetrag = 0;
  bool bUeber = false;
  if (!bfnZiffern(st, uAnfang, static_cast<unsigned long long>(INT_MAX), uBetrag, bUeber))
    boost::throw_exception(po::invalid_option_value(st));
  int iWert = bUeber ? INT_MAX : static_cast<int>(uBetrag);
  if (bNegativ) iWert = bUeber ? INT_MIN : -iWert;
  v = SGanzzahl{iWert};
}

std::vector<po::option> vcfnMehrfachWerte(std::vector<std::string>& vcArgs, const po::options_description& desc) {
  if (vcArgs.empty()) return {};
  std::string stName;
  std::vector<std::string> vcWerte;
  if (!bfnOptionsWort(vcArgs[0], stName, vcWerte)) return {};
  const po::option_description* pOption = nullptr;
  try {
    // Abbreviated long names as the library accepts them.
    pOption = desc.find_nothrow(stName, true);
  } catch (const std::exception&) {
    // An abbreviation of several options: the library reports it.
    return {};
  }
  if (pOption == nullptr || pOption->semantic()->max_tokens() <= 1) return {};
  std::size_t uEnde = 1;
  while (uEnde < vcArgs.size() && bfnIstWert(vcArgs[uEnde])) vcWerte.push_back(vcArgs[uEnde++]);
  // Without a value the library reports the missing one.
  if (vcWerte.empty()) return {};
  po::option option;
  option.string_key = pOption->long_name();
  option.value = vcWerte;
  option.original_tokens.assign(vcArgs.begin(), vcArgs.begin() + static_cast<std::ptrdiff_t>(uEnde));
  vcArgs.erase(vcArgs.begin(), vcArgs.begin() + static_cast<std::ptrdiff_t>(uEnde));
  return {option};
}

}  // namespace NDriver
