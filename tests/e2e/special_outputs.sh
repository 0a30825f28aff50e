#!/bin/bash
# Outputs that a case table cannot name: a file that standard error goes to
# (the shell opened it), pipes without a name of their own (process
# substitution), descriptors the shell opened for the run, a named pipe
# written twice, and read-only files replaced by an ordinary user.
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
# one is.
"$velqor" --config demo.vq --output demo.zarvo -j >(cat > profile.json) -d >(cat > debug.txt) > out.txt
s=$?
[ $s = 0 ] || fail "process substitution: status $s: $(cat out.txt)"
wait
for f in profile.json debug.txt; do
  for try in $(seq 1 100); do [ -s "$f" ] && break; sleep 0.05; done
  [ -s "$f" ] || fail "process substitution: $f is empty"
done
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

# The group-address table into a named pipe: written after the import and
# again after the passes, it reaches the reader as one stream.
printf 'Licht.EG.1/0/0\tDecke\tEIS 1 (1 Bit)\tLow\t\n' > export.esf
{ printf '[Zarvo]\n'; for i in $(seq 1 3000); do echo "v$i = ${i}u16"; done; printf '[Output]\nbig.zarvo\n'; } > big.vq
mkfifo table.fifo
cat table.fifo > tables.txt &
reader=$!
timeout 60 "$velqor" --config big.vq -i export.esf -a table.fifo > out.txt
s=$?
kill $reader 2> /dev/null
wait $reader
[ $s = 0 ] || fail "table into a named pipe: status $s: $(tail -n 5 out.txt)"
[ "$(grep -c "^# Eib-ETS3 Adresses imported" tables.txt)" = 2 ] || fail "table into a named pipe: the reader did not get both tables"

# Read-only outputs of an earlier run are replaced, the macro output file
# with its blocks appended as every other output is, and keep their
# permissions. As root the permissions would not matter: the run is made
# as an ordinary user then.
mkdir ro && cd ro || exit 1
printf '[MacroLibs]\nlib.mac\n[Zarvo]\n[Macros]\nsetze(a, 1u08)\n#addto [Macros]\nsetze(b, 2u08)\n[Output]\nprog.zarvo\n' > main.txt
printf ':begin setze(name, wert)\nname = wert\n:end\n' > lib.mac
for f in tmpMacroOut.txt prog.zarvo tmpAssign.txt; do echo "earlier run" > "$f"; chmod 0444 "$f"; done
run_as_user=()
if [ "$(id -u)" = 0 ]; then
  chmod 0777 . && chmod 0755 "$d"
  run_as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
"${run_as_user[@]}" "$velqor" --config main.txt > out.txt 2>&1
s=$?
[ $s = 0 ] || fail "read-only outputs: status $s: $(cat out.txt)"
grep -q "^b = 2u08" tmpMacroOut.txt || fail "read-only outputs: the appended block is missing: $(cat tmpMacroOut.txt)"
for f in tmpMacroOut.txt prog.zarvo tmpAssign.txt; do
  grep -q "earlier run" "$f" && fail "read-only outputs: $f was not replaced"
  [ "$(stat -c %a "$f")" = 444 ] || fail "read-only outputs: $f has mode $(stat -c %a "$f")"
done
exit 0
