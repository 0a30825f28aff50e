// UTF-8 to ISO 8859 conversion, text lengths and decimal digit strings.
#include <cstddef>
#include <sstream>

#include "diagnostics/messages.h"
#include "types/eibhelper.h"

namespace NEibHelfer {

namespace {

constexpr int kiFehlerKodierung = -2;
constexpr std::size_t kuC14Laenge = 14;

// Decodes UTF-8 into one byte per character (ISO 8859-1). Stops normally at
// an incomplete last character or when the output is full; returns
// kiFehlerKodierung on a malformed sequence or a character above U+00FF.
// uGeschrieben: bytes written; uGelesen: input bytes up to the end of the
// last character written (on an error: the offset of the bad character).
int ifnDekodiereLatin1(const unsigned char* pIn, std::size_t uInLen, unsigned char* pOut, std::size_t uKapazitaet,
                       std::size_t& uGeschrieben, std::size_t& uGelesen) {
  uGeschrieben = 0;
  uGelesen = 0;
  std::size_t i = 0;
  while (i < uInLen) {
    const unsigned char c = pIn[i];
    unsigned long uWert;
    std::size_t uFolge;
    if (c < 0x80) {
      uWert = c;
      uFolge = 0;
    } else if (c < 0xC0) {
      return kiFehlerKodierung;
    } else if (c < 0xE0) {
      uWert = c & 0x1F;
      uFolge = 1;
    } else if (c < 0xF0) {
      uWert = c & 0x0F;
      uFolge = 2;
    } else if (c < 0xF8) {
      uWert = c & 0x07;
      uFolge = 3;
    } else {
      return kiFehlerKodierung;
    }
    if (uInLen - i - 1 < uFolge) break;  // incomplete last character: no error
    for (std::size_t k = 1; k <= uFolge; ++k) {
      const unsigned char f = pIn[i + k];
      if ((f & 0xC0) != 0x80) return kiFehlerKodierung;
      uWert = (uWert << 6) | (f & 0x3F);
    }
    if (uWert > 0xFF) return kiFehlerKodierung;
    if (uGeschrieben >= uKapazitaet) break;
    pOut[uGeschrieben++] = static_cast<unsigned char>(uWert);
    i += uFolge + 1;
    uGelesen = i;
  }
  return 0;
}

// Code points outside 0..0xFF that ISO 8859-15 has, with their byte.
struct SLatin9 {
  unsigned long uCode;
  unsigned char ucByte;
};
const SLatin9 kaLatin9[] = {
    {0x0152, 0xBC}, {0x0153, 0xBD}, {0x0160, 0xA6}, {0x0161, 0xA8},
    {0x0178, 0xBE}, {0x017D, 0xB4}, {0x017E, 0xB8}, {0x20AC, 0xA4},
};

bool bfnIstZiffer(unsigned char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool boolStringUTF8toC14(std::string& out, std::string stText) {
  unsigned char acPuffer[kuC14Laenge] = {};
  std::size_t uGeschrieben = 0;
  std::size_t uGelesen = 0;
  const int iErgebnis = ifnDekodiereLatin1(reinterpret_cast<const unsigned char*>(stText.data()), stText.size(),
                                           acPuffer, kuC14Laenge, uGeschrieben, uGelesen);
  std::size_t uLaenge = 0;
  while (uLaenge < kuC14Laenge && acPuffer[uLaenge] != 0) ++uLaenge;
  out.assign(reinterpret_cast<const char*>(acPuffer), uLaenge);
  if (iErgebnis != 0)
    NMeldungen::vfnWirfSyntax(
        NMeldungen::eFehler120,
        NMeldungen::cMsg.stmfSyntax("UTF-8 String enthält Zeichen, die nicht im 8859 Coding vorhanden sind."));
  return true;
}

int UTF8Toisolat1(unsigned char* pOut, std::uint64_t* puOutLen, const unsigned char* pIn, std::uint64_t* puInLen) {
  if (pIn == nullptr) {
    if (puOutLen != nullptr) *puOutLen = 0;
    if (puInLen != nullptr) *puInLen = 0;
    return 0;
  }
  if (puOutLen == nullptr || puInLen == nullptr) return kiFehlerKodierung;
  const std::size_t uInLen = static_cast<std::int64_t>(*puInLen) > 0 ? static_cast<std::size_t>(*puInLen) : 0;
  const std::size_t uKapazitaet = pOut != nullptr ? static_cast<std::size_t>(*puOutLen) : 0;
  std::size_t uGeschrieben = 0;
  std::size_t uGelesen = 0;
  const int iErgebnis = ifnDekodiereLatin1(pIn, uInLen, pOut, uKapazitaet, uGeschrieben, uGelesen);
  *puOutLen = uGeschrieben;
  *puInLen = uGelesen;
  return iErgebnis;
}

std::uint64_t utf8_to_latin9(char* pOut, const char* pIn, std::uint64_t uLen) {
  const unsigned char* pQuelle = reinterpret_cast<const unsigned char*>(pIn);
  std::uint64_t uOut = 0;
  std::uint64_t i = 0;
  while (i < uLen) {
    const unsigned char c = pQuelle[i];
    if (c < 0x80) {
      pOut[uOut++] = static_cast<char>(c);
      ++i;
      continue;
    }
    std::uint64_t uFolge;
    unsigned long uWert;
    if (c < 0xC0 || c >= 0xFE) {
      ++i;  // stray continuation byte or invalid first byte: skipped
      continue;
    } else if (c < 0xE0) {
      uFolge = 1;
      uWert = c & 0x1F;
    } else if (c < 0xF0) {
      uFolge = 2;
      uWert = c & 0x0F;
    } else if (c < 0xF8) {
      uFolge = 3;
      uWert = c & 0x07;
    } else if (c < 0xFC) {
      uFolge = 4;
      uWert = c & 0x03;
    } else {
      uFolge = 5;
      uWert = c & 0x01;
    }
    if (uLen - i - 1 < uFolge) break;  // the sequence would run past the input
    bool bGut = true;
    for (std::uint64_t k = 1; k <= uFolge && bGut; ++k) {
      const unsigned char f = pQuelle[i + k];
      bGut = (f & 0xC0) == 0x80;
      uWert = (uWert << 6) | (f & 0x3F);
    }
    if (bGut) {
      if (uWert <= 0xFF) {
        pOut[uOut++] = static_cast<char>(uWert);
      } else {
        for (const SLatin9& z : kaLatin9) {
          if (z.uCode == uWert) {
            pOut[uOut++] = static_cast<char>(z.ucByte);
            break;
          }
        }
      }
    }
    i += uFolge + 1;
  }
  pOut[uOut] = '\0';
  return uOut;
}

std::string zfnStringUTF8to8859ifWindowsVersion(const std::string& stText) { return stText; }

std::string stfnNulSichtbar(const std::string& stText) {
  std::string stGezeigt;
  stGezeigt.reserve(stText.size());
  for (char c : stText) {
    if (c == '\0')
      stGezeigt += "\\0";
    else
      stGezeigt += c;
  }
  return stGezeigt;
}

std::uint32_t ufnStrLen(const char* pText) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(pText);
  std::uint32_t uZeichen = 0;
  while (*p != 0) {
    ++uZeichen;
    // *p has the high bit, so p[1] exists (at worst it is the NUL).
    p += ((p[0] & 0x80) != 0 && (p[1] & 0x80) != 0) ? 2 : 1;
  }
  return uZeichen;
}

std::uint64_t ufnByteLaenge(const char* pText) {
  std::uint64_t uLaenge = 0;
  while (pText[uLaenge] != '\0') ++uLaenge;
  return uLaenge;
}

bool bIstNumerisch(const std::string& stText) {
  if (stText.empty()) return false;
  for (const char c : stText)
    if (!bfnIstZiffer(static_cast<unsigned char>(c))) return false;
  return true;
}

bool bfnIstGueltigeDezimalzahl(const std::string& stText) {
  for (const char c : stText) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (!bfnIstZiffer(u) && u != '\r' && u != '\n') return false;
  }
  return true;
}

std::int64_t ifnDezimalStringZuZahl(const std::string& stText) {
  std::istringstream isText(stText);
  long long llWert = 0;
  // On overflow the stream stores the nearest limit, on no number 0.
  isText >> llWert;
  return static_cast<std::int64_t>(llWert);
}

}  // namespace NEibHelfer
