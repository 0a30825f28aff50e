#!/bin/bash
# Standard output on a full device: the lost console is a failure (status
# 8) for a run that went well, and a run that fails keeps its own status;
# either says on standard error that text was lost, which may be all it
# printed.
# Usage: full_console.sh <velqor> <example source>
. "$(dirname "$0")/example_dir.sh"
note="Die Konsolenausgabe ist fehlgeschlagen, Meldungen gingen verloren"

"$velqor" --config demo.vq > /dev/full 2> err.txt
s=$?
[ $s = 8 ] || fail "compile: status $s"
grep -qxF "$note" err.txt || fail "compile: no note on standard error: $(cat err.txt)"
"$velqor" --version > /dev/full 2> /dev/null
s=$?
[ $s = 8 ] || fail "version: status $s"

printf '[Zarvo]\na = = 1b01\n[Output]\nprog.zarvo\n' > syntax.vq
"$velqor" --config syntax.vq > /dev/full 2> err.txt
s=$?
[ $s = 4 ] || fail "syntax error: status $s"
[ "$(cat err.txt)" = "$note" ] || fail "syntax error: standard error is not the note: $(cat err.txt)"

"$velqor" --no-such-option > /dev/full 2> err.txt
s=$?
[ $s = 21 ] || fail "command-line error: status $s"
[ "$(cat err.txt)" = "$note" ] || fail "command-line error: standard error is not the note: $(cat err.txt)"
exit 0
