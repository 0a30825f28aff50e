// Where an output name leads, and writing into a descriptor.
//
// The place an output is written is found by one walk along its name,
// made when the output is opened, and the write goes there: the walk goes
// name by name, each folder opened from the one before and held while the
// walk goes on from it, following a symbolic link by the text it reads, as
// the system does. So no path is read again after the walk and no path
// text is ever put together (a working folder or a way of any depth is
// walked all the same). It starts at the working folder, or at the root
// for an absolute name, and ends holding the folder it ended in.
// - A link in a folder that is sticky and writable by others (/tmp) is
//   followed only where it belongs to the user running or to the folder's
//   owner (the rule of protected links); any other way cannot be created.
//   So it is for a FIFO or a regular file there, as the name's last entry
//   (the rules of protected FIFOs and regular files): it is neither opened
//   nor written nor replaced, and it is checked again on what was opened.
// - A name that reaches the entry of a descriptor folder of the process
//   file system (/dev/fd/N, /proc/self/fd/N, /proc/thread-self/fd/N,
//   /proc/<pid>/fd/N, /proc/<pid>/task/<tid>/fd/N, and any link to one of
//   them) is a descriptor's name: as the last name, one that the caller
//   gave the run is that descriptor; within a path, the walk goes on from
//   the folder that such a descriptor holds. Any other (a number the caller
//   did not open, another process's descriptor) names nothing the run may
//   write; a descriptor entry's link text is never read.
// - Anything else is a file, existing or not, a folder, or a device or
//   pipe, in the folder the walk ended in.
// The descriptors the caller gave are noted once, as the run's first step,
// before it opens anything: a number that the run itself opened later (a
// temporary file, a held pipe, the log) is never written through a name.
// A descriptor is written as the caller opened it: its append mode and
// offset stay, it is never opened again by the text its link reads (for a
// deleted file that is "<path> (deleted)", for a pipe "pipe:[n]"), never
// emptied and never replaced by a rename.
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <memory>
#include <streambuf>
#include <string>

namespace NAusgabe {

enum EAusgabeArt {
  eArtDatei = 0,         // a file, a folder or nothing yet: a file is written under a temporary name and
                         // renamed into place
  eArtGeraet = 1,        // a device or pipe: opened where the walk found it and written straight through
  eArtDeskriptor = 2,    // a descriptor the caller gave the run: written into that descriptor
  eArtNichtAnlegbar = 3  // a descriptor's name the caller did not give, or a link, FIFO or regular file the
                         // run may not follow, open or replace: cannot be created
};

// Where a name leads, as one walk found it. It holds the folder the walk
// ended in open, so that whatever is done there is done in that folder,
// whatever becomes of the names on the way.
struct SAusgabeOrt {
  EAusgabeArt eArt = eArtDatei;
  int iFd = -1;        // eArtDeskriptor: the descriptor
  int iOrdner = -1;    // eArtDatei, eArtGeraet: the folder the walk ended in, held (-1: none)
  int iPipe = -1;      // a FIFO found at the name: that FIFO, held (O_PATH), so that it is what is opened
  std::string stName;  // the name there ("." for the folder itself); where the walk stopped short,
                       // the rest of the way from iOrdner
  int iFehler = 0;     // the walk stopped short (the system's error): a folder missing or not to be
                       // searched, a file on the way, a chain of links that does not end, a name too long
  bool bVorhanden = false;  // something is there (sInfo: what it is; never a link), also a FIFO or regular
                            // file that the run may not use
  struct stat sInfo {};

  SAusgabeOrt() = default;
  SAusgabeOrt(SAusgabeOrt&& anderer) noexcept;
  SAusgabeOrt& operator=(SAusgabeOrt&& anderer) noexcept;
  SAusgabeOrt(const SAusgabeOrt&) = delete;
  SAusgabeOrt& operator=(const SAusgabeOrt&) = delete;
  ~SAusgabeOrt();

  // The folder for the caller to hold (and close); the place keeps none.
  int imfOrdnerNehmen();
  // Whether the run may create or write what is there: not refused, the
  // walk not stopped short, and no folder at the end.
  bool bmfBeschreibbar() const;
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

// Where work directory + name (stPfad) leads now: one walk. A name as long
// as the system refuses (PATH_MAX) stops it short.
SAusgabeOrt sfnAusgabeOrt(const std::string& stPfad);
// Opens what is at a place that the walk found there (a device or pipe, or
// the file of the --streamout log), never through a link: iFlags with
// O_NOFOLLOW. A FIFO the walk found is opened as any writer of a pipe
// opens it: the open waits until a reader opens it (a signal that ends the
// run ends the wait). It is that FIFO and no other: one that is no longer
// at its name (nobody could come to read it) is not opened, and one put at
// the name since is neither opened nor waited on. Anything else is opened
// without waiting. What was opened is checked again (a FIFO or regular
// file that may not be used, something else than the walk found, another
// file than it found, anything but a new file where it found nothing: -1,
// closed) and then blocks as usual on its writes. O_TRUNC empties a
// regular file only after that check. -1 when it cannot be opened.
int ifnAmOrtOeffnen(const SAusgabeOrt& ort, int iFlags);
// Whether a rename may replace what is at stName in folder iOrdner now:
// nothing, or, in a sticky folder open to others, only what belongs to the
// user running or to the folder's owner (which no other user can swap for
// something else there); anything in any other folder.
bool bfnErsetzbar(int iOrdner, const std::string& stName);
// Whether a descriptor takes writing (opened for writing or both).
bool bfnSchreibbar(int iFd);
// Forgets the descriptors noted and the files written (a fresh run).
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
