#!/bin/bash
# Signals and broken pipes. A console or output file whose reader has gone
# is a failed write (status 8), never the end by SIGPIPE; a signal that ends
# the run while the object file is being written, or while the run waits
# for the reader of a named pipe, leaves no temporary file, and the process
# ends with the signal's status. A signal while the --streamout log is
# still to be opened leaves the console's text so far on standard output,
# taking only what standard output takes at once.
# Usage: signals.sh <velqor> <program near the object limit (without [Output])>
velqor=$1
program=$2
. "$(dirname "$0")/scratch.sh"
no_tmp() { ! compgen -G "$d/*.tmp" > /dev/null || fail "$1: a temporary file survived: $(ls "$d")"; }
cd "$d" || exit 1
{ cat "$program"; printf '[Output]\nnear.zarvo\n'; } > near.vq
# Far more console text than a pipe holds: the range of every copy of a section.
{ printf '[Zarvo]\na = 1u08\n'; for i in $(seq 1 3000); do printf '#addto [InitGA]\n// x\n'; done
  printf '[Output]\nmany.zarvo\n'; } > many.vq

# The console into a pipe whose reader quits after the first byte.
timeout 60 "$velqor" --config many.vq --verbose 4 2> err.txt | head -c 1 > /dev/null
s=${PIPESTATUS[0]}
[ $s = 8 ] || fail "console pipe: status $s"
grep -q "Die Konsolenausgabe ist fehlgeschlagen" err.txt || fail "console pipe: no note on the error stream"
no_tmp "console pipe"

# --streamout into a named pipe whose reader quits after the first byte.
mkfifo log
timeout 20 head -c 1 log > /dev/null &
reader=$!
timeout 60 "$velqor" --config many.vq --verbose 4 --streamout log > /dev/null 2>&1
s=$?
reader_ended $reader "--streamout pipe"
[ $s = 8 ] || fail "--streamout pipe: status $s"
no_tmp "--streamout pipe"

# The object file into a named pipe whose reader quits after the first byte:
# the write fails, the finished assignment table stays.
mkfifo obj
timeout 20 head -c 1 obj > /dev/null &
reader=$!
timeout 60 "$velqor" --config near.vq --output obj > out.txt 2>&1
s=$?
reader_ended $reader "object file pipe"
[ $s = 8 ] || fail "object file pipe: status $s"
grep -q "^Datei: obj konnte nicht geschrieben werden$" out.txt || fail "object file pipe: message missing"
[ -f tmpAssign.txt ] || fail "object file pipe: assignment table missing"
no_tmp "object file pipe"
rm -f tmpAssign.txt

# A signal while the object file is written: it is caught as soon as a
# temporary file exists, or after 60 s, when the run has not ended by
# then. A run that finishes first, or that the signal meets only once the
# file is in place (whole, as a run without the signal writes it), is
# tried again.
timeout 60 "$velqor" --config near.vq -o whole.zarvo > /dev/null 2>&1 || fail "the object file by itself: status $?"
for sig in INT TERM HUP; do
  want=$((128 + $(kill -l $sig)))
  caught=
  for try in $(seq 1 50); do
    rm -f near.zarvo tmpAssign.txt
    # Started as from a terminal: a background job (and all of a test run
    # started in the background) would begin with SIGINT ignored, which a
    # run keeps so.
    env --default-signal=INT,TERM,HUP "$velqor" --config near.vq > /dev/null 2>&1 &
    pid=$!
    deadline=$((SECONDS + 60))
    while kill -0 $pid 2> /dev/null && ! compgen -G "$d/near.zarvo.*.tmp" > /dev/null; do
      [ $SECONDS -lt $deadline ] || { kill -KILL $pid; fail "SIG$sig: the run did not end within 60 s"; }
    done
    kill -$sig $pid 2> /dev/null
    wait $pid
    s=$?
    [ $s = 0 ] && continue
    [ $s = $want ] || fail "SIG$sig: status $s, want $want"
    no_tmp "SIG$sig"
    if [ -e near.zarvo ]; then
      cmp -s near.zarvo whole.zarvo || fail "SIG$sig: the object file is in place but not whole"
      continue
    fi
    caught=yes
    break
  done
  [ -n "$caught" ] || fail "SIG$sig: never arrived while the object file was written"
done

# A signal while the run waits to open a named pipe that it includes: the
# --streamout log is not open yet, so the console's text so far (banner and
# disclaimer) goes to standard output, and an earlier log stays as it was.
# The run is caught while it is blocked in the opening (/proc/PID/wchan, or
# a pause where the kernel does not tell), and killed should it outlive the
# signal.
mkfifo inc
printf '[Zarvo]\n#include inc\n[Output]\nprog.zarvo\n' > blocked.vq
banner='   +---+ Velqor  - v5.401 (Macintosh OSX 64 Bit Version) +---+  '
disclaimer=' Keine Haftung für Schäden, die durch die Benutzung des Programms entstehen.'
# Sends signal $2 to the run $1 once it is blocked in the opening of a
# pipe, waits for it at most $3 times 0.02 s and kills it should it
# outlive that; its status is left in s.
signal_when_blocked() {
  until_blocked $1
  kill -$2 $1 2> /dev/null
  for try in $(seq 1 $3); do
    kill -0 $1 2> /dev/null || break
    sleep 0.02
  done
  kill -KILL $1 2> /dev/null
  wait $1
  s=$?
}
for sig in INT TERM HUP; do
  want=$((128 + $(kill -l $sig)))
  echo "earlier log" > old.log
  env --default-signal=INT,TERM,HUP "$velqor" --config blocked.vq --streamout old.log > kept.txt 2> /dev/null &
  signal_when_blocked $! $sig 250
  [ $s = $want ] || fail "SIG$sig while the log waits: status $s, want $want"
  grep -qxF -- "$banner" kept.txt || fail "SIG$sig while the log waits: no banner on standard output"
  grep -qxF -- "$disclaimer" kept.txt || fail "SIG$sig while the log waits: no disclaimer on standard output"
  [ "$(cat old.log)" = "earlier log" ] || fail "SIG$sig while the log waits: the earlier log changed"
done

# The same while standard output is a pipe whose reader has stopped
# reading, with more kept text (the section ranges of --verbose 4) than the
# pipe holds: the handler never waits for the reader, and the run ends at
# once with the signal's status. The pipe's reader is this script, which
# never reads it.
mkfifo stuck
printf '[MacroLibs]\nlib.mac\n' > waits.vq
cat many.vq >> waits.vq
printf '#include inc\n' > lib.mac
exec 7<> stuck
env --default-signal=INT,TERM,HUP "$velqor" --config waits.vq --verbose 4 --streamout old.log > stuck 2> /dev/null &
signal_when_blocked $! TERM 150
exec 7>&-
[ $s = 143 ] || fail "SIGTERM with standard output stuck: status $s, want 143 within 3 s"

# A signal while the run waits for the reader of a named pipe at an
# output's name ends the run as the signal says, with no temporary file
# left and nothing of the run half-written: the assignment table, done
# before, is whole. Waiting to open the --streamout log, the run leaves
# the console's text so far on standard output.
mkfifo late.fifo
for sig in INT TERM HUP; do
  want=$((128 + $(kill -l $sig)))
  rm -f tmpAssign.txt
  env --default-signal=INT,TERM,HUP "$velqor" --config near.vq -o late.fifo > /dev/null 2>&1 &
  signal_when_blocked $! $sig 250
  [ $s = $want ] || fail "SIG$sig while the object file waits for its reader: status $s, want $want"
  no_tmp "SIG$sig while the object file waits for its reader"
  [ -e near.zarvo ] && fail "SIG$sig while the object file waits for its reader: near.zarvo was written"
  [ -f tmpAssign.txt ] || fail "SIG$sig while the object file waits for its reader: the assignment table is missing"
done
env --default-signal=INT,TERM,HUP "$velqor" --config near.vq --streamout late.fifo > kept.txt 2> /dev/null &
signal_when_blocked $! INT 250
[ $s = 130 ] || fail "SIGINT while the log waits for its reader: status $s, want 130"
grep -qxF -- "$banner" kept.txt || fail "SIGINT while the log waits for its reader: no banner on standard output"
no_tmp "SIGINT while the log waits for its reader"
exit 0
