// Test helper: the names of the entries of a folder, to check which files a
// writer left behind.
#pragma once

#include <dirent.h>

#include <filesystem>
#include <set>
#include <string>
#include <system_error>

inline std::set<std::string> setfnDateienIn(const std::string& stOrdner) {
  std::set<std::string> set;
  if (DIR* pDir = ::opendir(stOrdner.c_str())) {
    while (dirent* pEintrag = ::readdir(pDir)) {
      const std::string st = pEintrag->d_name;
      if (st != "." && st != "..") set.insert(st);
    }
    ::closedir(pDir);
  }
  return set;
}

// Removes a folder with all it holds (no error when it is not there): in
// the process, as a shell's "rm -rf" would cost two more processes.
inline void vfnOrdnerEntfernen(const std::string& stOrdner) {
  std::error_code ec;
  std::filesystem::remove_all(stOrdner, ec);
}

// Removes every entry of a folder and keeps the folder.
inline void vfnOrdnerLeeren(const std::string& stOrdner) {
  for (const std::string& st : setfnDateienIn(stOrdner)) vfnOrdnerEntfernen(stOrdner + "/" + st);
}
