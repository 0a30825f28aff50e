#!/bin/bash
# Outputs in a folder that is sticky and writable by others, shared with
# another user: a link or FIFO that the other user planted there is not
# followed or opened, on any step of the way, also when it is planted
# while the run compiles, behind a folder descriptor, or below a working
# folder deeper than a path text may be; the user's own links and FIFOs,
# and the folder owner's, work. Two users are needed: only root runs it,
# any other user skips it (status 77).
# Usage: shared_outputs.sh <velqor> <example source>
. "$(dirname "$0")/example_dir.sh"
[ "$(id -u)" = 0 ] || exit 77
user=(setpriv --reuid=65533 --regid=65533 --clear-groups)
other=(setpriv --reuid=65534 --regid=65534 --clear-groups)
victim_kept() {  # what
  [ "$(cat "$d/home/victim.txt")" = victim ] || fail "$1: the file the link leads to was written"
  ! compgen -G "$d/shared/*.tmp" > /dev/null || fail "$1: a temporary file was left in the shared folder"
}

# A link that another user planted is not followed: the output cannot be
# created, and the file it leads to stays as it was. A link of the user
# running, or of the folder's owner, is followed: its target gets the
# content.
chmod 0755 "$d"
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
    "${user[@]}" "$velqor" --config demo.vq $opt "$name" > out.txt
    s=$?
    not_created "$opt through a planted link: $name" "$name" out.txt
    victim_kept "$opt through a planted link: $name"
  done
done
for f in own owner; do
  "${user[@]}" "$velqor" --config demo.vq -o "$d/shared/$f.zarvo" > out.txt || fail "$f link: status $?"
  grep -q "^OBJ:0x0000" $f.zarvo || fail "$f link: its target did not get the object file"
  [ -L "$d/shared/$f.zarvo" ] || fail "$f link: the link was replaced"
done

# Waits until process $1 holds the file $2 open.
until_open() {
  for try in $(seq 1 2000); do
    for fd in /proc/$1/fd/*; do [ "$fd" -ef "$2" ] && return 0; done
    sleep 0.01
  done
  fail "process $1 never opened $2"
}
# The place an output is written is found when it is written: a link
# planted while the run compiles is not followed either. An #include of
# a FIFO holds the run there, after every earlier look at the names. The
# shell holds the FIFO open too, so the run's open does not wait; once
# the run has it, the other user plants the link at $1, and the run goes
# on. The rest are the compiler's arguments; s is its status.
held() {
  local planted=$1
  shift
  rm -f hold.fifo
  "${user[@]}" mkfifo hold.fifo
  exec 7<> hold.fifo
  "${user[@]}" "$velqor" "$@" > out.txt 7>&- &
  local run=$!
  until_open $run hold.fifo
  "${other[@]}" ln -s "$d/home/victim.txt" "$planted"
  echo "// held" >&7
  exec 7>&-
  wait $run
  s=$?
}
{ echo "#include hold.fifo"; cat demo.vq; } > held.vq
for opt in -o -t -j --streamout; do
  name="$d/shared/late$opt"
  held "$name" --config held.vq $opt "$name"
  not_created "$opt through a link planted while the run compiles" "$name" out.txt
  victim_kept "$opt through a link planted while the run compiles"
done
# A plain run in the shared folder, whose assignment table is planted.
cd "$d/shared" || exit 1
cp ../home/held.vq . && chown 65533:65533 held.vq
held tmpAssign.txt --config held.vq
not_created "a plain run whose table is planted while it compiles" tmpAssign.txt out.txt
victim_kept "a plain run whose table is planted while it compiles"
rm -f tmpAssign.txt held.vq hold.fifo out.txt
cd "$d/home" || exit 1

# A folder descriptor that the caller gave: the way goes on from it by
# the same rules.
"${other[@]}" ln -s "$d/home/victim.txt" "$d/shared/by_fd.zarvo"
"${user[@]}" "$velqor" --config demo.vq -o /dev/fd/3/by_fd.zarvo 3< "$d/shared" > out.txt
s=$?
not_created "a planted link behind a folder descriptor" /dev/fd/3/by_fd.zarvo out.txt
"${user[@]}" "$velqor" --config demo.vq -o /dev/fd/3/../shared/by_fd.zarvo 3< "$d/home" > out.txt
s=$?
not_created "a planted link behind a folder descriptor and .." /dev/fd/3/../shared/by_fd.zarvo out.txt
victim_kept "a planted link behind a folder descriptor"
"${user[@]}" "$velqor" --config demo.vq -o /dev/fd/3/fd3.zarvo 3< "$d/home" > out.txt || fail "folder descriptor: status $?"
grep -q "^OBJ:0x0000" fd3.zarvo || fail "folder descriptor: the object file is not in the folder"

# A FIFO that another user made in the shared folder and reads is not
# opened; the user's own is written. fifo_read makes the FIFO $1 and a
# reader of it that copies it into $2, both as the user the rest of the
# arguments run as; reader is the reader's pid.
fifo_read() {
  "${@:3}" mkfifo -m 666 "$1"
  "${@:3}" bash -c 'exec 3<> "$0"; exec cat <&3' "$1" > "$2" &
  reader=$!
  until_open $reader "$1"
}
fifo_read "$d/shared/pipe.zarvo" pipe.txt "${other[@]}"
"${user[@]}" timeout 60 "$velqor" --config demo.vq -o "$d/shared/pipe.zarvo" > out.txt
s=$?
kill $reader
wait $reader 2> /dev/null
not_created "a FIFO another user planted" "$d/shared/pipe.zarvo" out.txt
[ -s pipe.txt ] && fail "a FIFO another user planted: its reader got text"
fifo_read "$d/shared/own.fifo" own.txt "${user[@]}"
"${user[@]}" timeout 60 "$velqor" --config demo.vq -o "$d/shared/own.fifo" > out.txt || fail "own FIFO: status $?"
for try in $(seq 1 1000); do grep -q "^OBJ:0x0000" own.txt && break; sleep 0.01; done
kill $reader
wait $reader 2> /dev/null
grep -q "^OBJ:0x0000" own.txt || fail "own FIFO: its reader did not get the object file"

# A working folder deeper than the system lets a path text be is walked
# all the same.
long=$(printf 'd%.0s' {1..200})
"${user[@]}" bash -c 'for i in $(seq 1 25); do mkdir "$0" && cd "$0" || exit 1; done' $long || fail "deep folder"
for i in $(seq 1 25); do cd $long || fail "deep folder $i"; done
cp "$d/home/demo.vq" . && "${user[@]}" mkdir -m 1777 st
"${other[@]}" ln -s "$d/home/victim.txt" st/out.zarvo
"${user[@]}" "$velqor" --config demo.vq -o st/out.zarvo > out.txt
s=$?
not_created "a planted link below a deep working folder" st/out.zarvo out.txt
victim_kept "a planted link below a deep working folder"
"${user[@]}" "$velqor" --config demo.vq -o st/own.zarvo > out.txt || fail "deep working folder: status $?"
grep -q "^OBJ:0x0000" st/own.zarvo || fail "deep working folder: the object file is not there"
cd "$d" || exit 1
exit 0
