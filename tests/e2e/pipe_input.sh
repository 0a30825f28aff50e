#!/bin/bash
# Input from a pipe is read like a file: the bundled example given through
# standard input, through process substitution and through a named pipe
# compiles to the same object file as the file itself; a device stays
# refused (status 2).
# Usage: pipe_input.sh <velqor> <example source>
. "$(dirname "$0")/example_dir.sh"

"$velqor" --config demo.vq --output from_file.zarvo > /dev/null || fail "file: status $?"
cat demo.vq | "$velqor" --config /dev/stdin --output from_stdin.zarvo > /dev/null || fail "stdin: status $?"
"$velqor" --config <(cat demo.vq) --output from_substitution.zarvo > /dev/null || fail "substitution: status $?"
mkfifo named
# The writer starts once the run waits for it (where the kernel tells).
# Both have a time limit: a writer whose reader never came gives up too.
"$velqor" --config named --output from_named.zarvo > /dev/null &
run=$!
until_blocked $run
timeout 60 bash -c 'exec cat demo.vq > named' &
writer=$!
await $run "named pipe"
[ $s = 0 ] || fail "named pipe: status $s"
wait $writer || fail "named pipe: the writer's status $? (124: no reader within 60 s)"
for f in from_stdin from_substitution from_named; do
  cmp -s from_file.zarvo "$f.zarvo" || fail "$f.zarvo differs from the file's object file"
done

timeout 60 "$velqor" --config /dev/zero > out.txt
s=$?
[ $s = 2 ] || fail "device: status $s"
grep -q 'Datei: "/dev/zero" ist keine gewöhnliche Datei' out.txt || fail "device: message missing"
exit 0
