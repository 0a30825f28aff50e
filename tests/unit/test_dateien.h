// Test helper: the names of the entries of a folder, to check which files a
// writer left behind.
#pragma once

#include <dirent.h>

#include <set>
#include <string>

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
