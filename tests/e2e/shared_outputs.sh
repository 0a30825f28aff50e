#!/bin/bash
# Outputs in a folder that is sticky and writable by others, shared with
# another user: a link, FIFO or regular file that the other user put there
# is not followed, opened, written or replaced, on any step of the way,
# also when it is planted while the run compiles, behind a folder
# descriptor, or below a working folder deeper than a path text may be;
# the user's own links, FIFOs and files, and the folder owner's, work. Two
# users are needed: only root runs it, and it is skipped (status 77, the
# reason on standard output) for any other user, or where setpriv is
# missing or the users cannot run the compiler.
# Usage: shared_outputs.sh <velqor> <example source>
. "$(dirname "$0")/example_dir.sh"
[ "$(id -u)" = 0 ] || { echo "skipped: two users are played only by root"; exit 77; }
compiler_for_users 65533 65534 > reason.txt || { echo "skipped: $(cat reason.txt)"; exit 77; }
rm reason.txt
user=(setpriv --reuid=65533 --regid=65533 --clear-groups)
other=(setpriv --reuid=65534 --regid=65534 --clear-groups)
# Every run has a time limit: past 60 s it ends with status 124, which
# not_created reports as a run that did not end.
as_user() { timeout -k 5 60 "${user[@]}" "$velqor_users" "$@"; }
as_root() { timeout -k 5 60 "$velqor" "$@"; }
victim_kept() {  # what
  [ "$(cat "$d/home/victim.txt")" = victim ] || fail "$1: the file the link leads to was written"
  ! compgen -G "$d/shared/*.tmp" > /dev/null || fail "$1: a temporary file was left in the shared folder"
}

# A link that another user planted is not followed: the output cannot be
# created, and the file it leads to stays as it was. A link of the user
# running, or of the folder's owner, is followed: its target gets the
# content.
mkdir shared home && chmod 1777 shared && cp demo.vq home/
echo "victim" > home/victim.txt
chown -R 65533:65533 home
"${other[@]}" ln -s "$d/home/victim.txt" shared/planted.zarvo
"${other[@]}" ln -s "$d/home" shared/planted_dir
"${user[@]}" ln -s "$d/home/own.zarvo" shared/own.zarvo
ln -s "$d/home/owner.zarvo" shared/owner.zarvo
cd home || exit 1
for name in "$d/shared/planted.zarvo" "$d/shared/planted_dir/victim.txt"; do
  for opt in -o --streamout; do
    as_user --config demo.vq $opt "$name" > out.txt
    s=$?
    not_created "$opt through a planted link: $name" "$name" out.txt
    victim_kept "$opt through a planted link: $name"
  done
done
for f in own owner; do
  as_user --config demo.vq -o "$d/shared/$f.zarvo" > out.txt || fail "$f link: status $?"
  grep -q "^OBJ:0x0000" $f.zarvo || fail "$f link: its target did not get the object file"
  [ -L "$d/shared/$f.zarvo" ] || fail "$f link: the link was replaced"
done

# A regular file that another user made is neither written into nor
# replaced: the output cannot be created, whoever runs, and the file keeps
# its content, owner and mode. other_file makes one at $1; other_kept
# checks it, $2 the step.
other_file() { "${other[@]}" bash -c 'echo other > "$0" && chmod 666 "$0"' "$1"; }
other_kept() {
  [ "$(cat "$1")" = other ] || fail "$2: the other user's file was written: $(head -n 3 "$1")"
  [ "$(stat -c %u:%a "$1")" = 65534:666 ] || fail "$2: the other user's file is now $(stat -c %U:%a "$1")"
  ! compgen -G "$d/shared/*.tmp" > /dev/null || fail "$2: a temporary file was left in the shared folder"
}
for opt in -o -t -j --streamout; do
  name="$d/shared/theirs$opt"
  other_file "$name"
  as_root --config demo.vq $opt "$name" > out.txt
  s=$?
  not_created "$opt into another user's file, run by root" "$name" out.txt
  other_kept "$name" "$opt into another user's file, run by root"
done
as_user --config demo.vq -o "$d/shared/theirs-o" > out.txt
s=$?
not_created "-o into another user's file" "$d/shared/theirs-o" out.txt
other_kept "$d/shared/theirs-o" "-o into another user's file"
# The user's own earlier output is replaced, and keeps its mode; so is the
# folder owner's, in a shared folder of the user's (root's run).
as_user --config demo.vq -o "$d/shared/mine.zarvo" > out.txt || fail "own earlier output: status $?"
chmod 640 "$d/shared/mine.zarvo"
as_user --config demo.vq -o "$d/shared/mine.zarvo" > out.txt || fail "own earlier output: status $? the second time"
[ "$(stat -c %u:%a "$d/shared/mine.zarvo")" = 65533:640 ] ||
  fail "own earlier output: it is now $(stat -c %u:%a "$d/shared/mine.zarvo")"
mkdir -m 1777 "$d/users" && chown 65533:65533 "$d/users"
"${user[@]}" bash -c 'echo earlier > "$0" && chmod 640 "$0"' "$d/users/owners.zarvo"
as_root --config demo.vq -o "$d/users/owners.zarvo" > out.txt || fail "the folder owner's file: status $?"
grep -q "^OBJ:0x0000" "$d/users/owners.zarvo" || fail "the folder owner's file: it was not replaced"
[ "$(stat -c %a "$d/users/owners.zarvo")" = 640 ] ||
  fail "the folder owner's file: mode $(stat -c %a "$d/users/owners.zarvo")"

# Waits until process $1 runs program $4 (any, where none is given) and
# holds the file $2 open: with $4, the program's own open, not a
# descriptor it had before it started. At most 20 s; then step $3 fails.
until_open() {
  local try fd
  for try in $(seq 1 2000); do
    if [ -z "$4" ] || [ /proc/$1/exe -ef "$4" ]; then
      for fd in /proc/$1/fd/*; do [ "$fd" -ef "$2" ] && return 0; done
    fi
    sleep 0.01
  done
  fail "$3: process $1 never opened $2"
}
# The place an output is written is found when it is written: what is
# planted while the run compiles is refused too. An #include of a FIFO
# holds the run there, after every earlier look at the names. The shell
# holds the FIFO open too, so the run's open does not wait; once the
# compiler itself has it open, the other user plants what $2 plants at
# $planted, and the run goes on. $1 the step, $3 who runs (user or root);
# the rest are the compiler's arguments. s is its status.
plant_link() { "${other[@]}" ln -s "$d/home/victim.txt" "$planted"; }
plant_file() { other_file "$planted"; }
held() {
  local step=$1 plant=$2 run
  local compiler=("$velqor")
  [ "$3" = user ] && compiler=("${user[@]}" "$velqor_users")
  shift 3
  rm -f hold.fifo
  "${user[@]}" mkfifo hold.fifo
  exec 7<> hold.fifo
  "${compiler[@]}" "$@" > out.txt 7>&- &
  run=$!
  until_open $run hold.fifo "$step" "${compiler[-1]}"
  $plant
  echo "// held" >&7
  exec 7>&-
  await $run "$step"
}
{ echo "#include hold.fifo"; cat demo.vq; } > held.vq
for opt in -o -t -j --streamout; do
  planted="$d/shared/late$opt"
  step="$opt through a link planted while the run compiles"
  held "$step" plant_link user --config held.vq $opt "$planted"
  not_created "$step" "$planted" out.txt
  victim_kept "$step"
  planted="$d/shared/late_file$opt"
  step="$opt into another user's file made while root's run compiles"
  held "$step" plant_file root --config held.vq $opt "$planted"
  not_created "$step" "$planted" out.txt
  other_kept "$planted" "$step"
done
# A plain run in the shared folder, whose assignment table is planted: a
# link as the user runs, a file of the other user as root runs.
cd "$d/shared" || exit 1
cp ../home/held.vq . && chown 65533:65533 held.vq
planted=tmpAssign.txt
held "a plain run whose table is planted while it compiles" plant_link user --config held.vq
not_created "a plain run whose table is planted while it compiles" tmpAssign.txt out.txt
victim_kept "a plain run whose table is planted while it compiles"
rm -f tmpAssign.txt
held "a plain run of root's whose table is another user's file" plant_file root --config held.vq
not_created "a plain run of root's whose table is another user's file" tmpAssign.txt out.txt
other_kept tmpAssign.txt "a plain run of root's whose table is another user's file"
rm -f tmpAssign.txt held.vq hold.fifo out.txt
cd "$d/home" || exit 1

# A folder descriptor that the caller gave: the way goes on from it by
# the same rules.
"${other[@]}" ln -s "$d/home/victim.txt" "$d/shared/by_fd.zarvo"
as_user --config demo.vq -o /dev/fd/3/by_fd.zarvo 3< "$d/shared" > out.txt
s=$?
not_created "a planted link behind a folder descriptor" /dev/fd/3/by_fd.zarvo out.txt
as_user --config demo.vq -o /dev/fd/3/../shared/by_fd.zarvo 3< "$d/home" > out.txt
s=$?
not_created "a planted link behind a folder descriptor and .." /dev/fd/3/../shared/by_fd.zarvo out.txt
victim_kept "a planted link behind a folder descriptor"
as_user --config demo.vq -o /dev/fd/3/fd3.zarvo 3< "$d/home" > out.txt || fail "folder descriptor: status $?"
grep -q "^OBJ:0x0000" fd3.zarvo || fail "folder descriptor: the object file is not in the folder"

# A FIFO that another user made in the shared folder and reads is not
# opened; nor is one that nobody reads, and the run does not wait for its
# reader: it cannot be created, at once, whoever runs. The user's own FIFO
# is written, its reader getting the whole object file. fifo_read makes
# the FIFO $1 and a reader of it that copies it into $2, both as the user
# the rest of the arguments run as; reader is the reader's pid. Nothing
# but the reader has the FIFO open.
fifo_read() {
  "${@:3}" mkfifo -m 666 "$1"
  "${@:3}" bash -c 'exec 3<> "$0"; exec cat <&3' "$1" > "$2" &
  reader=$!
  until_open $reader "$1" "the reader of $1"
}
fifo_read "$d/shared/pipe.zarvo" pipe.txt "${other[@]}"
as_user --config demo.vq -o "$d/shared/pipe.zarvo" > out.txt
s=$?
kill $reader
wait $reader 2> /dev/null
not_created "a FIFO another user planted" "$d/shared/pipe.zarvo" out.txt
[ -s pipe.txt ] && fail "a FIFO another user planted: its reader got text"
"${other[@]}" mkfifo -m 666 "$d/shared/unread.zarvo"
for who in as_user as_root; do
  $who --config demo.vq -o "$d/shared/unread.zarvo" > out.txt
  s=$?
  not_created "a FIFO another user planted, with no reader, $who" "$d/shared/unread.zarvo" out.txt
done
"${user[@]}" mkfifo -m 600 "$d/shared/own.fifo"
timeout 20 "${user[@]}" cat "$d/shared/own.fifo" > own.txt &
reader=$!
as_user --config demo.vq -o "$d/shared/own.fifo" > out.txt
s=$?
reader_ended $reader "own FIFO"
[ $s = 0 ] || fail "own FIFO: status $s (124: no end within 60 s)"
as_user --config demo.vq -o own.zarvo > out.txt || fail "own FIFO: status $? by a path"
cmp -s own.txt own.zarvo || fail "own FIFO: its reader did not get the whole object file"

# A working folder deeper than the system lets a path text be is walked
# all the same.
long=$(printf 'd%.0s' {1..200})
"${user[@]}" bash -c 'for i in $(seq 1 25); do mkdir "$0" && cd "$0" || exit 1; done' $long || fail "deep folder"
for i in $(seq 1 25); do cd $long || fail "deep folder $i"; done
cp "$d/home/demo.vq" . && "${user[@]}" mkdir -m 1777 st
"${other[@]}" ln -s "$d/home/victim.txt" st/out.zarvo
as_user --config demo.vq -o st/out.zarvo > out.txt
s=$?
not_created "a planted link below a deep working folder" st/out.zarvo out.txt
victim_kept "a planted link below a deep working folder"
as_user --config demo.vq -o st/own.zarvo > out.txt || fail "deep working folder: status $?"
grep -q "^OBJ:0x0000" st/own.zarvo || fail "deep working folder: the object file is not there"
cd "$d" || exit 1
exit 0
