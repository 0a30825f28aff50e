# Sourced by every test script: a fresh folder in d, which goes when the
# script ends however it ends, fail, which ends the script with the
# message given, await, reader_ended and until_blocked.
#
# The script's own trap removes the folder, with every process the script
# left running in the background (only those still running: the number of
# one that has ended may be another process's by now). A time limit kills
# a test's whole tree of processes at once, leaving no trap a chance: a
# guard outside that tree, holding nothing of the test's, removes the
# folder once the script is gone.
# The files a test makes are to be read by the users it plays (and its
# modes are its own), whatever the caller's umask.
umask 022
d=$(mktemp -d) || { echo "cannot make a temporary folder"; exit 1; }
trap 'kill $(jobs -pr) 2> /dev/null; rm -rf "$d"' EXIT
(setsid sh -c 'while kill -0 "$0" 2> /dev/null; do sleep 1; done; rm -rf "$1"' $$ "$d" < /dev/null > /dev/null 2>&1 &)
fail() { echo "$1"; exit 1; }
# Waits at most 60 s for the background process $1 to end; s is its
# status. One that does not end is killed, and step $2 fails.
await() {
  local try line
  for try in $(seq 1 1200); do
    { read -r line < /proc/$1/stat; } 2> /dev/null || break
    line=${line##*) }
    [ "${line%% *}" = Z ] && break
    sleep 0.05
  done
  if [ "$try" = 1200 ]; then
    kill -KILL $1
    wait $1
    fail "$2: the run did not end within 60 s"
  fi
  wait $1
  s=$?
}
# A reader of a named pipe (started as `timeout 20 cat FIFO`, say) ends by
# itself, at the end of the stream: it is waited for, and step $2 fails
# where its timeout had to end it (status 124). It is never killed while
# it may still be reading.
reader_ended() {
  wait "$1"
  [ $? = 124 ] && fail "$2: the pipe's reader did not end within 20 s"
  return 0
}
# Waits until the process $1 is blocked in the opening of a pipe, waiting
# for the other end (as /proc/$1/wchan tells), or has ended: at most 20 s.
# Where the kernel does not tell (2 s of nothing but "0"), it waits no
# longer; a step that uses it must hold whichever of the two ends comes
# first, and only shows the late one best where the kernel tells.
until_blocked() {
  local try chan line told=
  for try in $(seq 1 2000); do
    { read -r line < /proc/$1/stat; } 2> /dev/null || return 0
    line=${line##*) }
    [ "${line%% *}" = Z ] && return 0
    chan=$(cat /proc/$1/wchan 2> /dev/null) || return 0
    [ "$chan" = wait_for_partner ] && return 0
    case $chan in '' | 0) [ -z "$told" ] && [ $try -ge 200 ] && return 0 ;; *) told=yes ;; esac
    sleep 0.01
  done
}
