// The fixed data of the web language as plain arrays (webdaten.cpp); the
// loader of webtabellen.cpp fills the maps of webintern.h from them.
#pragma once

#include <cstddef>

namespace NWebIntern {

struct SNameZahl {
  const char* pName;
  int iZahl;
};
struct SNameText {
  const char* pName;
  const char* pText;
};
struct SBereich {
  const char* pName;
  const char* pMin;
  const char* pMax;
};
struct STextLimit {
  const char* pName;
  unsigned uBytes;
};
// One size name of an element: width and height in cells.
struct SZellGroesse {
  const char* pGroesse;
  int iBreite;
  int iHoehe;
};
// The size names that an element keyword knows; with bNxM also the sizes
// written as width X height (kpGroessenNxM).
struct SElementGroessen {
  const char* pElement;
  const SZellGroesse* pGroessen;
  std::size_t uAnzahl;
  bool bNxM;
};
// One style table: which map it fills and its rows.
enum EStilTabelle : int {
  eStile = 0,
  eStileInput,
  eStileMchart,
  eStileMchartGraf,
  eStileMchartLinie,
  eStileMTsize,
  eStileMTchartTyp,
  eStileMTchartAxis,
  eStileOutputIcon,
  eStileOutputSize,
  eStileFrame,
  eStileDFrame,
  eStileDefault
};
struct SStilTabelle {
  EStilTabelle eTabelle;
  const SNameZahl* pZeilen;
  std::size_t uAnzahl;
};

extern const SBereich kaDatenbereiche[];
extern const std::size_t kuDatenbereiche;
extern const STextLimit kaTextLimits[];
extern const std::size_t kuTextLimits;
extern const char* const kaLimitElemente[];
extern const std::size_t kuLimitElemente;
extern const int kiLimitStart;
extern const char* const kaPresets[];
extern const std::size_t kuPresets;
extern const SNameText kaWebValues[];
extern const std::size_t kuWebValues;
extern const SNameText kaDesigns[];
extern const std::size_t kuDesigns;
extern const SStilTabelle kaStilTabellen[];
extern const std::size_t kuStilTabellen;
extern const SZellGroesse* const kpGroessenNxM;
extern const std::size_t kuGroessenNxM;
extern const SElementGroessen kaElementGroessen[];
extern const std::size_t kuElementGroessen;

}  // namespace NWebIntern
