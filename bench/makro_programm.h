// The generated macro programs of the benchmarks: a library of realistic
// macros (dimmers, switches, scenes, blinds, night switches, a staircase
// timer with a local counter, a function macro) and calls of them. Used by
// the macro benchmark (in process) and by the compile-speed benchmark (a
// whole program compiled by the velqor binary).
#pragma once

#include <sstream>
#include <string>
#include <vector>

namespace NBenchMakro {

constexpr int kiVarianten = 5;

// The library: seven templates in five numbered variants each, and one
// function macro that every dimmer uses.
inline std::string stfnBibliothek() {
  std::ostringstream os;
  os << ":info Function macro: a brightness never below 10\n"
     << ":begin hell(x)\n:return max(x, 10u08)\n:end\n\n";
  for (int v = 1; v <= kiVarianten; ++v) {
    os << ":info Dimmer " << v << ": the button sets a brightness\n"
       << ":begin dimmer" << v << "(taste, ga, wert)\n"
       << "if change(taste) then write(ga, hell(wert)) endif\n:end\n"
       << ":begin schalten" << v << "(taste, ga)\n"
       << "if change(taste) then write(ga, taste) endif\n:end\n"
       << ":begin szene" << v << "(taste, ga, nr)\n"
       << "if change(taste) and taste then write(ga, nr) endif\n:end\n"
       << ":info Staircase light: on with the button, off after the time; counts the presses\n"
       << ":begin treppe" << v << "(taste, licht, dauer)\n"
       << ":var zaehler@\n:var aus@\n"
       << "zaehler@ = '9/" << v << "/0'u08\n"
       << "if change(taste) then zaehler@ = zaehler@ + 1u08 endif\n"
       << "aus@ = after(taste, dauer)\n"
       << "if taste then write(licht, EIN) endif\n"
       << "if aus@ then write(licht, AUS) endif\n:end\n"
       << ":begin jalousie" << v << "(auf, ab, ga)\n"
       << "if change(auf) and auf then write(ga, 0u08) endif\n"
       << "if change(ab) and ab then write(ga, 255u08) endif\n:end\n"
       << ":begin nacht" << v << "(ga)\n"
       << "if hour() >= 22u08 or hour() < 6u08 then write(ga, EIN) else write(ga, AUS) endif\n:end\n"
       << ":begin merker" << v << "(name, taste)\n"
       << "name = taste\n:end\n\n";
  }
  return os.str();
}

// A group address of its own for every call: 2/m/s.
inline std::string stfnAdresse(int i, const char* kstTyp) {
  return "'2/" + std::to_string((i / 250) % 8) + "/" + std::to_string(i % 250 + 1) + "'" + kstTyp;
}

inline std::string stfnTaster(int i) { return "T" + std::to_string(i); }

// The declaration of the button that call i reads.
inline std::string stfnTasterZeile(int i) {
  return stfnTaster(i) + " = '1/" + std::to_string((i / 250) % 8) + "/" + std::to_string(i % 250 + 1) + "'b01";
}

// Call i of a block, cycling over the templates and variants.
inline std::string stfnAufruf(int i) {
  const std::string v = std::to_string((i / 7) % kiVarianten + 1);
  const std::string t = stfnTaster(i);
  switch (i % 7) {
    case 0: return "dimmer" + v + "(" + t + ", " + stfnAdresse(i, "u08") + ", " + std::to_string(i % 200) + "u08)";
    case 1: return "schalten" + v + "(" + t + ", " + stfnAdresse(i, "b01") + ")";
    case 2: return "szene" + v + "(" + t + ", " + stfnAdresse(i, "u08") + ", " + std::to_string(i % 64) + "u08)";
    case 3: return "treppe" + v + "(" + t + ", " + stfnAdresse(i, "b01") + ", 120u64) // staircase";
    case 4: return "jalousie" + v + "(" + t + ", " + t + ", " + stfnAdresse(i, "u08") + ")";
    case 5: return "nacht" + v + "(" + stfnAdresse(i, "b01") + ")";
    default: return "merker" + v + "(M" + std::to_string(i) + ", " + t + ")";
  }
}

inline std::vector<std::string> vcfnBlock(int n) {
  std::vector<std::string> vc;
  vc.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) vc.push_back(stfnAufruf(i));
  return vc;
}

// A whole program with n calls of the library stLibrary: the buttons in
// [Zarvo], the calls in [Macros], the object file prog.zarvo.
inline std::string stfnProgramm(int n, const std::string& stLibrary) {
  std::ostringstream os;
  os << "[MacroLibs]\n" << stLibrary << "\n[Zarvo]\n";
  for (int i = 0; i < n; ++i) os << stfnTasterZeile(i) << "\n";
  os << "[Macros]\n";
  for (const std::string& st : vcfnBlock(n)) os << st << "\n";
  os << "[Output]\nprog.zarvo\n";
  return os.str();
}

}  // namespace NBenchMakro
