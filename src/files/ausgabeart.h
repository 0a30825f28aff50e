// What an output name stands for, and writing into a descriptor.
//
// A name is told once, by where it leads, not by how it is spelled: the
// path is walked name by name, following symbolic links as the system
// does. A name that leads to the entry of a descriptor folder of the
// process file system (/dev/fd/N, /proc/self/fd/N, /proc/thread-self/fd/N,
// /proc/<pid>/fd/N, /proc/<pid>/task/<tid>/fd/N, and any link to one of
// them) is a descriptor's name: one that the caller gave the run is that
// descriptor; any other (a number the caller did not open, another
// process's descriptor) names nothing the run may write. So does a name
// whose way goes through a link that the rule of protected links would
// not follow: in a folder that is sticky and writable by others, a link
// that belongs neither to the user running nor to the folder's owner. Any
// other name is a device or pipe, or a file, existing or not.
// The gate, the writer and the --streamout log all ask here.
// The descriptors the caller gave are noted once, as the run's first step,
// before it opens anything: a number that the run itself opened later (a
// temporary file, a held pipe, the log) is never written through a name.
// A descriptor is written as the caller opened it: its append mode and
// offset stay, it is never opened again by the text its link reads (for a
// deleted file that is "<path> (deleted)", for a pipe "pipe:[n]"), never
// emptied and never replaced by a rename.
#pragma once

#include <cstddef>
#include <memory>
#include <streambuf>
#include <string>

namespace NAusgabe {

enum EAusgabeArt {
  eArtDatei = 0,         // a file (or nothing yet): written under a temporary name and renamed into place
  eArtGeraet = 1,        // a device or pipe by its own path: opened by that path and written straight through
  eArtDeskriptor = 2,    // a descriptor the caller gave the run: written into that descriptor
  eArtNichtAnlegbar = 3  // a descriptor's name the caller did not give, or a way through a link the run
                         // may not follow: names nothing, cannot be created
};

struct SAusgabeArt {
  EAusgabeArt eArt = eArtDatei;
  int iFd = -1;  // eArtDeskriptor: the descriptor
};

// Notes the descriptors open now as the ones the caller gave the run. The
// run's first step; a fresh run (vfnAusgabeArtZuruecksetzen) forgets them,
// and where nothing noted them (a test that calls the writer itself) the
// first question notes them. Standard output or standard error that the
// caller closed gets /dev/null, open for reading only, in its place, so
// that no file the run opens takes the console's number: writing there
// still fails, as on a closed descriptor. The stand-in holds exactly the
// number that was closed, whatever else the caller closed.
void vfnDeskriptorenMerken();

// What work directory + name (stPfad) is now. Where the name leads is
// worked out once per path (each folder part once); a file and a device
// or pipe are told apart by one status query.
SAusgabeArt sfnAusgabeArt(const std::string& stPfad);
// Whether a path names nothing the run may write (eArtNichtAnlegbar):
// the name of a descriptor that the caller did not give the run (/dev/fd/7
// with no descriptor 7 given, another process's descriptor), whatever the
// run itself holds under that number, or a way through a link that may
// not be followed.
bool bfnNichtAnlegbar(const std::string& stPfad);
// The descriptor the --streamout log is written through: standard output
// or standard error where the log is the file or pipe that they go to, by
// whatever name, else the descriptor the name stands for; -1 for none.
int ifnLogDeskriptor(const std::string& stPfad);
// Whether a descriptor takes writing (opened for writing or both).
bool bfnSchreibbar(int iFd);
// Forgets the names told (a fresh run).
void vfnAusgabeArtZuruecksetzen();

// Writes the whole text to the descriptor (a write cut short by a signal
// goes on); a write the descriptor takes whole costs no other call. False
// when it did not take all of it; a regular file behind the descriptor is
// then cut back to where the text began, so that it holds no piece of it,
// but only where the file still ends where the run's own bytes ended and
// no other writer's bytes came between them: only the run's own bytes are
// taken back.
bool bfnGanzSchreiben(int iFd, const char* pText, std::size_t uLaenge);
// The same for a whole output file written into a descriptor: a regular
// file behind it gets what the output named by its path would get, so
// what the run wrote there before as this file (the group-address table,
// written twice) is taken back first, where the file still ends with it.
// A pipe or device gets every writing.
bool bfnDateiSchreiben(int iFd, const char* pText, std::size_t uLaenge);

// A stream buffer that writes into a descriptor it does not own. Collecting
// (an output file named by a descriptor): the text is kept until
// bmfAbschliessen writes it in one go, as bfnDateiSchreiben does. Passing
// on (the --streamout log, a temporary file): the text goes on whenever
// the buffer is full and at every sync. A write that fails makes every
// later one fail.
class CDeskriptorPuffer : public std::streambuf {
 public:
  CDeskriptorPuffer(int iFd, bool bSammeln);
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
  // Passing on: writes what the buffer holds.
  bool bmfWeitergeben();

  int iFd_;
  bool bSammeln_;
  bool bFehler_ = false;
  std::string stText_;                // collecting: the text kept
  std::unique_ptr<char[]> pBereich_;  // passing on: the room the stream writes into
};

}  // namespace NAusgabe
