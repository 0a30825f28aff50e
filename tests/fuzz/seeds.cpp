// Seeds from the end-to-end case tables: the "--- file" blocks of every row
// (tests/e2e/run_cases.cpp describes the format), handed to the entry that
// reads their kind.
#include <dirent.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "harness.h"

namespace NFuzz {
namespace {

struct SBlock {
  std::string stPfad;
  std::string stText;
  bool bErzeugt = false;  // "repeat": the row generates a big input
};

struct SFall {
  std::string stName;  // <table>.<row>
  std::vector<SBlock> vcDateien;
};

std::string stfnLesen(const std::string& stPfad) {
  std::ifstream ein(stPfad, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>());
}

std::vector<std::string> vcfnWoerter(const std::string& stZeile) {
  std::vector<std::string> vc;
  std::size_t u = 0;
  while ((u = stZeile.find_first_not_of(" \t\r\n", u)) != std::string::npos) {
    const std::size_t uEnde = stZeile.find_first_of(" \t\r\n", u);
    vc.push_back(stZeile.substr(u, uEnde == std::string::npos ? std::string::npos : uEnde - u));
    u = uEnde;
  }
  return vc;
}

// The rows of one table with their file blocks.
std::vector<SFall> vcfnFaelle(const std::string& stOrdner, const std::string& stTabelle) {
  const std::string stText = stfnLesen(stOrdner + "/" + stTabelle + ".cases");
  std::vector<SFall> vcFaelle;
  // pBlock points into vcFaelle.back().vcDateien. It is nulled before every push_back that could
  // reallocate, so text is never appended through a dangling pointer.
  SBlock* pBlock = nullptr;
  bool bNoEol = false;
  // Closing a block that was marked noeol drops the one newline ending its last line, so "abc\n"
  // becomes "abc". The flag belongs to the block being closed.
  auto vfnBlockZu = [&]() {
    if (pBlock != nullptr && bNoEol && !pBlock->stText.empty() && pBlock->stText.back() == '\n')
      pBlock->stText.pop_back();
    pBlock = nullptr;
  };
  std::size_t uPos = 0;
  while (uPos < stText.size()) {
    std::size_t uEnde = stText.find('\n', uPos);
    // uEnde lies one past the newline, so each line keeps its '\n'. A last line without a newline
    // runs to the end of the text.
    uEnde = uEnde == std::string::npos ? stText.size() : uEnde + 1;
    const std::string stZeile = stText.substr(uPos, uEnde - uPos);
    uPos = uEnde;
    if (stZeile.compare(0, 4, "=== ") == 0) {
      vfnBlockZu();
      const std::vector<std::string> vcWort = vcfnWoerter(stZeile.substr(4));
      // A row header with no name word still starts a row, named "<table>.".
      vcFaelle.push_back(SFall{stTabelle + "." + (vcWort.empty() ? "" : vcWort[0]), {}});
      continue;
    }
    if (stZeile.compare(0, 4, "--- ") == 0) {
      vfnBlockZu();
      const std::vector<std::string> vcWort = vcfnWoerter(stZeile.substr(4));
      // A "--- " line that is not "file NAME", or that comes before the first row, still closes
      // the open block. The lines after it are dropped until the next file block.
      if (vcFaelle.empty() || vcWort.size() < 2 || vcWort[0] != "file") continue;
      SBlock block;
      block.stPfad = vcWort[1];
      bNoEol = false;
      for (std::size_t i = 2; i < vcWort.size(); ++i) {
        if (vcWort[i] == "repeat") block.bErzeugt = true;
        if (vcWort[i] == "noeol") bNoEol = true;
        // With "from NAME" the text starts as fixtures/NAME, and any lines that follow in the
        // table are appended after it.
        if (vcWort[i] == "from" && i + 1 < vcWort.size()) block.stText = stfnLesen(stOrdner + "/fixtures/" + vcWort[++i]);
      }
      vcFaelle.back().vcDateien.push_back(block);
      pBlock = &vcFaelle.back().vcDateien.back();
      continue;
    }
    // Lines outside any file block, such as those right after a row header, are ignored.
    if (pBlock != nullptr) pBlock->stText += stZeile;
  }
  vfnBlockZu();
  return vcFaelle;
}

bool bfnEndetAuf(const std::string& st, const std::string& stEnde) {
  return st.size() >= stEnde.size() && st.compare(st.size() - stEnde.size(), stEnde.size(), stEnde) == 0;
}

std::string stfnOhneZeilenende(std::string st) {
  while (!st.empty() && (st.back() == '\n' || st.back() == '\r' || st.back() == ' ' || st.back() == '\t')) st.pop_back();
  return st;
}

// A section header line: "[" name "]" alone on the line.
bool bfnSektionsKopf(const std::string& stZeile) {
  const std::string st = stfnOhneZeilenende(stZeile);
  // The size must exceed 2, so at least one character sits between the brackets. Any space rules
  // the line out, so "[a b]" is not a header.
  return st.size() > 2 && st.front() == '[' && st.back() == ']' && st.find(' ') == std::string::npos;
}

// The lines of the [WebServer] section of a source, empty when it has none.
std::string stfnWebSektion(const std::string& stQuelle) {
  std::string stWeb;
  bool bDrin = false;
  std::size_t uPos = 0;
  while (uPos < stQuelle.size()) {
    std::size_t uEnde = stQuelle.find('\n', uPos);
    uEnde = uEnde == std::string::npos ? stQuelle.size() : uEnde + 1;
    const std::string stZeile = stQuelle.substr(uPos, uEnde - uPos);
    uPos = uEnde;
    if (bfnSektionsKopf(stZeile)) {
      // Every header switches the state, so only lines between a "[WebServer]" header and the next
      // header are kept. Repeated [WebServer] sections are concatenated.
      bDrin = stfnOhneZeilenende(stZeile) == "[WebServer]";
      continue;
    }
    if (bDrin) stWeb += stZeile;
  }
  return stWeb;
}

// The names of the case tables in the folder, sorted.
std::vector<std::string> vcfnTabellen(const std::string& stOrdner) {
  std::vector<std::string> vc;
  if (DIR* pOrdner = ::opendir(stOrdner.c_str())) {
    while (const dirent* pEintrag = ::readdir(pOrdner)) {
      const std::string stName = pEintrag->d_name;
      if (bfnEndetAuf(stName, ".cases")) vc.push_back(stName.substr(0, stName.size() - 6));
    }
    ::closedir(pOrdner);
  }
  std::sort(vc.begin(), vc.end());
  return vc;
}

std::string stfnSaatName(const SFall& fall, const SBlock& block) {
  std::string st = fall.stName + "." + block.stPfad;
  // Slashes become underscores so the seed name is a plain file name: row "t.r" with block
  // "inc/a.txt" gives "t.r.inc_a.txt".
  std::replace(st.begin(), st.end(), '/', '_');
  return st;
}

// A row as one source input: main.txt, then its other files with plain names.
void vfnQuellSaat(const SFall& fall, std::vector<TDatei>& vcSaat) {
  const auto itHaupt = std::find_if(fall.vcDateien.begin(), fall.vcDateien.end(),
                                    [](const SBlock& b) { return b.stPfad == "main.txt"; });
  // A row without main.txt, or with any repeat block, yields no source seed.
  if (itHaupt == fall.vcDateien.end()) return;
  for (const SBlock& block : fall.vcDateien)
    if (block.bErzeugt) return;
  std::string stEingabe = itHaupt->stText;
  for (const SBlock& block : fall.vcDateien) {
    // Blocks in subfolders are left out, since a "--- file NAME" line takes only a plain name.
    if (&block == &*itHaupt || block.stPfad.find('/') != std::string::npos) continue;
    // A newline is added first so each "--- file" line starts a line, for example after a noeol
    // main.txt.
    if (!stEingabe.empty() && stEingabe.back() != '\n') stEingabe += '\n';
    stEingabe += "--- file " + block.stPfad + "\n" + block.stText;
  }
  vcSaat.emplace_back(fall.stName, stEingabe);
}

}  // namespace

std::vector<TDatei> vcfnSaatAusFaellen(EEingang eEingang, const std::string& stFaelleOrdner) {
  std::vector<TDatei> vcSaat;
  for (const std::string& stTabelle : vcfnTabellen(stFaelleOrdner)) {
    for (const SFall& fall : vcfnFaelle(stFaelleOrdner, stTabelle)) {
      if (eEingang == eQuelle) {
        vfnQuellSaat(fall, vcSaat);
        continue;
      }
      for (const SBlock& block : fall.vcDateien) {
        if (block.bErzeugt) continue;
        const bool bEts = bfnEndetAuf(block.stPfad, ".esf");
        const bool bBibliothek = bfnEndetAuf(block.stPfad, ".mac");
        if ((eEingang == eEts && bEts) || (eEingang == eBibliothek && bBibliothek)) {
          vcSaat.emplace_back(stfnSaatName(fall, block), block.stText);
        } else if (eEingang == eWeb && !bEts && !bBibliothek) {
          const std::string stWeb = stfnWebSektion(block.stText);
          if (!stWeb.empty()) vcSaat.emplace_back(stfnSaatName(fall, block), stWeb);
        }
      }
    }
  }
  return vcSaat;
}

}  // namespace NFuzz
