// What an output name stands for, and writing into a descriptor.
//
// A name is told once: an open descriptor of the run (/dev/stdout,
// /dev/stderr, /dev/fd/N, /proc/self/fd/N, and any symbolic link that
// leads to one of them), a device or pipe, or a file, existing or not. The
// gate, the writer and the --streamout log all ask here. A descriptor is
// written as the caller opened it: its append mode and offset stay, it is
// never opened again by the text its link reads (for a deleted file that
// is "<path> (deleted)", for a pipe "pipe:[n]"), never emptied and never
// replaced by a rename.
#pragma once

#include <cstddef>
#include <streambuf>
#include <string>

namespace NAusgabe {

enum EAusgabeArt {
  eArtDatei = 0,      // a file (or nothing yet): written under a temporary name and renamed into place
  eArtGeraet = 1,     // a device or pipe by its own path: opened by that path and written straight through
  eArtDeskriptor = 2  // an open descriptor of the run: written into that descriptor
};

struct SAusgabeArt {
  EAusgabeArt eArt = eArtDatei;
  int iFd = -1;  // eArtDeskriptor: the descriptor
};

// What work directory + name (stPfad) is now. Whether it names a descriptor
// is worked out once per path; a file and a device or pipe are told apart
// by one status query.
SAusgabeArt sfnAusgabeArt(const std::string& stPfad);
// The descriptor the --streamout log is written through: standard output
// or standard error where the log is the file or pipe that they go to, by
// whatever name, else the descriptor the name stands for; -1 for none.
int ifnLogDeskriptor(const std::string& stPfad);
// Whether a descriptor takes writing (opened for writing or both).
bool bfnSchreibbar(int iFd);
// Forgets the names told (a fresh run).
void vfnAusgabeArtZuruecksetzen();

// Writes the whole text to the descriptor (a write cut short by a signal
// goes on). False when it did not take all of it; a regular file behind
// the descriptor is then cut back to where the text began, so that it
// holds no piece of it.
bool bfnGanzSchreiben(int iFd, const char* pText, std::size_t uLaenge);

// A stream buffer that writes into a descriptor it does not own. Collecting
// (an output file): the text is kept until vmfAbschliessen writes it in
// one go, whole or not at all as bfnGanzSchreiben does. Passing on (the
// --streamout log): the text goes on whenever the buffer is full and at
// every sync. A write that fails makes every later one fail.
class CDeskriptorPuffer : public std::streambuf {
 public:
  CDeskriptorPuffer(int iFd, bool bSammeln) : iFd_(iFd), bSammeln_(bSammeln) {}
  CDeskriptorPuffer(const CDeskriptorPuffer&) = delete;
  CDeskriptorPuffer& operator=(const CDeskriptorPuffer&) = delete;

  // Writes what is kept; false when anything written through this buffer
  // was lost.
  bool bmfAbschliessen();
  int imfDeskriptor() const { return iFd_; }

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* p, std::streamsize n) override;
  int sync() override;

 private:
  bool bmfWeitergeben();

  int iFd_;
  bool bSammeln_;
  bool bFehler_ = false;
  std::string stText_;
};

}  // namespace NAusgabe
