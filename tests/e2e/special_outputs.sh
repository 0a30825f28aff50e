#!/bin/bash
# Outputs that a case table cannot name: a file that standard error goes to
# (the shell opened it), pipes without a name of their own (process
# substitution), descriptors the shell opened for the run, named pipes
# whose reader comes late or that are written twice, and read-only files
# replaced by an ordinary user. Outputs in a folder shared with another
# user: shared_outputs.sh.
# Usage: special_outputs.sh <velqor> <example source>
. "$(dirname "$0")/example_dir.sh"

# Standard error is the console: an output that is its file clashes, and
# the file keeps its earlier lines.
echo "earlier line" > errors.log
"$velqor" --config demo.vq -o /dev/stderr > out.txt 2>> errors.log
s=$?
[ $s = 26 ] || fail "standard error: status $s"
[ "$(cat errors.log)" = "earlier line" ] || fail "standard error: errors.log changed: $(cat errors.log)"
grep -q "ist zugleich die Standardfehlerausgabe" out.txt || fail "standard error: message missing"

# A pipe without a name of its own is written straight through, as a named
# one is. Each reader marks its end, which is waited for (at most 20 s).
"$velqor" --config demo.vq --output demo.zarvo -j >(cat > profile.json; : > profile.end) \
  -d >(cat > debug.txt; : > debug.end) > out.txt
s=$?
[ $s = 0 ] || fail "process substitution: status $s: $(cat out.txt)"
for f in profile debug; do
  for try in $(seq 1 400); do [ -e $f.end ] && break; sleep 0.05; done
  [ -e $f.end ] || fail "process substitution: the reader of the $f did not end within 20 s"
done
grep -q '"Objektnutzung"' profile.json || fail "process substitution: the profile is not whole: $(tail -c 200 profile.json)"
[ "$(head -n 1 debug.txt)" = "#" ] || fail "process substitution: the debug table has no header: $(head -n 3 debug.txt)"
! compgen -G "*.tmp" > /dev/null || fail "process substitution: a temporary file was left: $(ls)"

# An output named by a descriptor of the run is written into it as the
# shell opened it: where the shell appends, the earlier lines stay and the
# run's text follows them, once; nothing goes elsewhere.
appended() {  # file, what, text the run must have written there
  [ "$(head -n 1 "$1")" = "earlier line" ] || fail "$2: the earlier line of $1 is gone: $(head -n 3 "$1")"
  [ "$(grep -c -- "$3" "$1")" = 1 ] || fail "$2: $1 does not hold the run's text once"
}
success=' Velqor wurde ohne Fehler beendet.'
echo "earlier line" > errors.log
"$velqor" --config demo.vq --streamout /dev/stderr 2>> errors.log > out.txt || fail "log into /dev/stderr: status $?"
appended errors.log "log into /dev/stderr" "$success"
[ -s out.txt ] && fail "log into /dev/stderr: text on standard output: $(cat out.txt)"
echo "earlier line" > build.log
"$velqor" --config demo.vq --streamout /dev/stdout >> build.log || fail "log into /dev/stdout: status $?"
appended build.log "log into /dev/stdout" "$success"
echo "earlier line" > fd3.log
"$velqor" --config demo.vq --streamout /dev/fd/3 3>> fd3.log > out.txt || fail "log into /dev/fd/3: status $?"
appended fd3.log "log into /dev/fd/3" "$success"
# The log by its own name, the file that standard error goes to.
echo "earlier line" > errors.log
"$velqor" --config demo.vq --streamout errors.log 2>> errors.log > out.txt || fail "log that is standard error's file: status $?"
appended errors.log "log that is standard error's file" "$success"
echo "earlier line" > prof.jsonl
"$velqor" --config demo.vq -j /dev/fd/3 3>> prof.jsonl > out.txt || fail "profile into /dev/fd/3: status $?"
appended prof.jsonl "profile into /dev/fd/3" '"Objektnutzung"'

# A descriptor of a deleted file: the profile goes into it, and no file
# named after the link's text ("g.txt (deleted)") is created.
exec 6<> g.txt
rm g.txt
"$velqor" --config demo.vq -j /dev/fd/6 > out.txt
s=$?
grep -q '"Objektnutzung"' /proc/$$/fd/6 || fail "deleted file: the profile is not in the descriptor"
exec 6>&-
[ $s = 0 ] || fail "deleted file: status $s: $(cat out.txt)"
! compgen -G "g.txt*" > /dev/null || fail "deleted file: a file was created: $(ls)"

# A source with an output of every kind: macros ([Macros] and a function
# macro), an ETS export and the table of its addresses.
printf ':begin setze(name, wert)\nname = wert\n:end\n:begin doppelt(x)\nx + x\n:end\n' > lib.mac
printf 'Licht.EG.1/0/0\tDecke\tEIS 1 (1 Bit)\tLow\t\n' > export.esf
printf '[MacroLibs]\nlib.mac\n[ETS-ESF]\nexport.esf\n[Zarvo]\nb = doppelt(1u08)\n[Macros]\nsetze(a, 1u08)\n[Output]\nall.zarvo\n' > all.vq

# The name of a descriptor that the caller did not give names nothing: the
# output cannot be created, whatever the run itself holds under that
# number (the object file's temporary file, the log, the writer it holds
# on a named pipe), and none of its text goes there.
rm -f out.zarvo
"$velqor" --config demo.vq -o out.zarvo -j /dev/fd/3 3>&- > out.txt
s=$?
not_created "profile into descriptor 3, not given" /dev/fd/3 out.txt
[ ! -e out.zarvo ] || fail "profile into descriptor 3, not given: the object file was written: $(tail -n 3 out.zarvo)"
# Into the log's descriptor: the log holds the console's text only, no
# line of the file (its first line that is no comment, as the file named
# by a path has it). The object file's way is that of the debug, event-log
# and assignment tables too.
options=(-o -j -a -m --macrofuncout)
refs=()
for opt in "${options[@]}"; do refs+=("$opt" "ref$opt.txt"); done
"$velqor" --config all.vq "${refs[@]}" > out.txt || fail "every output by its path: status $?: $(tail -n 5 out.txt)"
for opt in "${options[@]}"; do
  line=$(grep -v '^#\|^//\|^ *$\|^[{}]' "ref$opt.txt" | head -n 1)
  [ -n "$line" ] || fail "$opt ref$opt.txt: the file holds no line to look for"
  "$velqor" --config all.vq --streamout build.log $opt /dev/fd/4 4>&- > out.txt
  s=$?
  not_created "$opt into descriptor 4, not given, with a log" /dev/fd/4 build.log
  ! grep -qxF -- "$line" build.log || fail "$opt into descriptor 4, not given: the file went into the log"
done
"$velqor" --config all.vq --streamout /dev/fd/4 4>&- > out.txt
s=$?
not_created "log into descriptor 4, not given" /dev/fd/4 out.txt
printf '[Zarvo]\na = 1u08\n[Output]\n/dev/fd/3\n' > fd3.vq
"$velqor" --config fd3.vq 3>&- > out.txt
s=$?
not_created "[Output] names descriptor 3, not given" /dev/fd/3 out.txt
# Descriptor 3 is the writer the run holds on the table's named pipe.
mkfifo a.fifo
timeout 20 cat a.fifo > a.txt &
reader=$!
timeout 60 "$velqor" --config all.vq -a a.fifo -o /dev/fd/3 3>&- > out.txt
s=$?
reader_ended $reader "object file into descriptor 3, not given, beside a pipe"
not_created "object file into descriptor 3, not given, beside a pipe" /dev/fd/3 out.txt
! grep -q "^OBJ:" a.txt || fail "object file into descriptor 3, not given: the pipe's reader got it"
# A standard descriptor that the caller closed is no file the run opens
# later: the profile goes nowhere, and the object file stays whole.
mkdir closed && cp demo.vq closed/ && cd closed || exit 1
"$velqor" --config demo.vq -o out.zarvo -j /dev/stdout >&- 2> ../err.txt
s=$?
[ $s = 8 ] || fail "profile into a closed standard output: status $s: $(cat ../err.txt)"
[ ! -e out.zarvo ] || fail "profile into a closed standard output: the object file was written"
! grep -rlq '"Objektnutzung"' . || fail "profile into a closed standard output: it went into $(grep -rl '"Objektnutzung"' .)"
cd .. || exit 1

# A descriptor's name is told by where it leads: the thread's and the
# task's descriptor folders, and a link to one, are descriptor folders too.
# With descriptor 3 closed the name names nothing; given, it is written as
# the caller opened it, and no file "... (deleted)" appears. PID in an
# argument is the run's own pid (it keeps the shell's through exec).
as_pid() {
  bash -c 'echo $$ > pid.txt; exec "$0" "${@//PID/$$}"' "$velqor" "$@"
}
ln -s /proc/thread-self/fd thread_fds
for name in /proc/thread-self/fd/3 /proc/self/task/PID/fd/3 /proc/PID/task/PID/fd/3 thread_fds/3; do
  rm -f out.zarvo
  as_pid --config demo.vq -o out.zarvo -j $name 3>&- > out.txt
  s=$?
  not_created "profile into $name, descriptor 3 not given" "${name//PID/$(cat pid.txt)}" out.txt
  [ ! -e out.zarvo ] || fail "profile into $name, descriptor 3 not given: the object file was written"
  echo "earlier line" > fd3.txt
  as_pid --config all.vq -o out.zarvo -j $name 3>> fd3.txt > out.txt || fail "profile into $name: status $?"
  appended fd3.txt "profile into $name" '"Objektnutzung"'
  echo "earlier line" > fd3.txt
  as_pid --config all.vq -o out.zarvo -a $name 3>> fd3.txt > out.txt || fail "table into $name: status $?"
  appended fd3.txt "table into $name" "^# Eib-ETS3 Adresses imported"
  ! compgen -G "*deleted*" > /dev/null || fail "$name: a file was created: $(ls)"
done
# Another process's descriptor is none of the run's: the shell's
# descriptor 5, a deleted file that the run is not given, by its own name
# and behind a folder descriptor (the shell's descriptor folder given as
# descriptor 3).
for name in /proc/$$/fd/5 /dev/fd/3/5; do
  exec 5<> gone.txt
  rm gone.txt
  "$velqor" --config demo.vq -o $name 3< /proc/$$/fd 5>&- > out.txt
  s=$?
  [ -s /proc/$$/fd/5 ] && fail "the shell's descriptor as $name: its file got text"
  exec 5>&-
  not_created "the shell's descriptor as $name" $name out.txt
  ! compgen -G "gone.txt*" > /dev/null || fail "the shell's descriptor as $name: a file was created: $(ls)"
done

# A temporary file is always created new: links planted under the names
# the run will take (it keeps its pid through exec) are passed over, the
# file they point to stays as it was, and the output is a file of its own.
echo "victim" > victim.txt
rm -f out.zarvo tmpAssign.txt
bash -c 'for n in 1 2 3 4 5 6; do for f in tmpAssign.txt out.zarvo; do ln -s victim.txt "$f.$$.$n.tmp"; done; done
         exec "$0" --config demo.vq -o out.zarvo' "$velqor" > out.txt
s=$?
[ $s = 0 ] || fail "planted links: status $s: $(tail -n 5 out.txt)"
[ "$(cat victim.txt)" = victim ] || fail "planted links: the file a link points to was written: $(head -n 3 victim.txt)"
for f in out.zarvo tmpAssign.txt; do
  [ -f "$f" ] && [ ! -L "$f" ] || fail "planted links: $f is no file of its own: $(ls -l "$f")"
done
grep -q "^OBJ:0x0000" out.zarvo || fail "planted links: the object file is not whole"
rm -f ./*.tmp

# A regular file behind a descriptor holds what the output named by its
# path holds: the group-address table, written twice, once.
"$velqor" --config all.vq -a tbl.txt > out.txt || fail "table by its path: status $?"
"$velqor" --config all.vq -a /dev/fd/3 3> tbl3.txt > out.txt || fail "table into descriptor 3: status $?"
cmp -s tbl.txt tbl3.txt || fail "table into descriptor 3: $(wc -c < tbl3.txt) bytes against $(wc -c < tbl.txt) by its path"

# The group-address table into a named pipe: written after the import and
# again after the passes, it reaches the reader as one stream.
printf 'Licht.EG.1/0/0\tDecke\tEIS 1 (1 Bit)\tLow\t\n' > export.esf
{ printf '[Zarvo]\n'; for i in $(seq 1 3000); do echo "v$i = ${i}u16"; done; printf '[Output]\nbig.zarvo\n'; } > big.vq
mkfifo table.fifo
timeout 20 cat table.fifo > tables.txt &
reader=$!
timeout 60 "$velqor" --config big.vq -i export.esf -a table.fifo > out.txt
s=$?
reader_ended $reader "table into a named pipe"
[ $s = 0 ] || fail "table into a named pipe: status $s: $(tail -n 5 out.txt)"
[ "$(grep -c "^# Eib-ETS3 Adresses imported" tables.txt)" = 2 ] || fail "table into a named pipe: the reader did not get both tables"

# A named pipe at an output's name waits for its reader, as the shell's ">"
# does: a reader that comes only once the run waits for it gets the whole
# output, byte for byte what the output by its path holds. late_reader runs
# step $1 with the rest as the compiler's arguments, each output into
# late.fifo, and starts the reader once the run waits; got.txt holds what
# the reader got.
late_reader() {
  local step=$1 run reader
  shift
  rm -f late.fifo && mkfifo late.fifo
  "$velqor" "$@" > out.txt 2>&1 &
  run=$!
  until_blocked $run
  timeout 20 cat late.fifo > got.txt &
  reader=$!
  await $run "$step"
  reader_ended $reader "$step"
  [ $s = 0 ] || fail "$step: status $s: $(tail -n 5 out.txt)"
}
"$velqor" --config all.vq -d ref-d.txt > out.txt || fail "debug table by its path: status $?"
"$velqor" --config all.vq --streamout ref.log > out.txt || fail "log by its path: status $?"
late_reader "object file into a named pipe, its reader late" --config all.vq -o late.fifo
cmp -s got.txt ref-o.txt || fail "object file into a named pipe: its reader got $(wc -c < got.txt) bytes, not the file"
late_reader "debug table into a named pipe, its reader late" --config all.vq -d late.fifo
cmp -s got.txt ref-d.txt || fail "debug table into a named pipe: its reader got $(wc -c < got.txt) bytes, not the table"
late_reader "log into a named pipe, its reader late" --config all.vq --streamout late.fifo
cmp -s got.txt ref.log || fail "log into a named pipe: its reader got $(wc -c < got.txt) bytes, not the log"
! compgen -G "*.tmp" > /dev/null || fail "named pipes whose reader is late: a temporary file was left: $(ls)"

# Read-only outputs of an earlier run are replaced, the macro output file
# with its blocks appended as every other output is, and keep their
# permissions. As root the permissions would not matter: the run is made
# as an ordinary user then, with a copy of the compiler that user reaches
# (the step is skipped, saying why, where there is none).
mkdir ro && cd ro || exit 1
printf '[MacroLibs]\nlib.mac\n[Zarvo]\n[Macros]\nsetze(a, 1u08)\n#addto [Macros]\nsetze(b, 2u08)\n[Output]\nprog.zarvo\n' > main.txt
printf ':begin setze(name, wert)\nname = wert\n:end\n' > lib.mac
for f in tmpMacroOut.txt prog.zarvo tmpAssign.txt; do echo "earlier run" > "$f"; chmod 0444 "$f"; done
run_as_user=("$velqor")
if [ "$(id -u)" = 0 ]; then
  compiler_for_users 65534 > "$d/reason.txt" || { echo "skipped read-only outputs: $(cat "$d/reason.txt")"; exit 0; }
  chmod 0777 .
  run_as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups "$velqor_users")
fi
timeout -k 5 60 "${run_as_user[@]}" --config main.txt > out.txt 2>&1
s=$?
[ $s = 0 ] || fail "read-only outputs: status $s: $(cat out.txt)"
grep -q "^b = 2u08" tmpMacroOut.txt || fail "read-only outputs: the appended block is missing: $(cat tmpMacroOut.txt)"
for f in tmpMacroOut.txt prog.zarvo tmpAssign.txt; do
  grep -q "earlier run" "$f" && fail "read-only outputs: $f was not replaced"
  [ "$(stat -c %a "$f")" = 444 ] || fail "read-only outputs: $f has mode $(stat -c %a "$f")"
done
exit 0
