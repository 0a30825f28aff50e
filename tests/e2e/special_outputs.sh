#!/bin/bash
# Outputs that a case table cannot name: a file that standard error goes to
# (the shell opened it), pipes without a name of their own (process
# substitution), and read-only files replaced by an ordinary user.
# Usage: special_outputs.sh <velqor> <example source>
velqor=$1
example=$2
d=$(mktemp -d)
trap 'rm -rf "$d"' EXIT
fail() { echo "$1"; exit 1; }
cp "$example" "$d/demo.vq"
cd "$d" || exit 1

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
