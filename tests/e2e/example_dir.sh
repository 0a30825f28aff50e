# Sourced by the scripts that run the bundled example: the compiler ($1)
# in velqor, the example ($2) copied to demo.vq in the fresh folder of
# scratch.sh (with fail, await, reader_ended and until_blocked), which the
# script then works in, not_created and compiler_for_users.
velqor=$1
example=$2
. "$(dirname "${BASH_SOURCE[0]}")/scratch.sh"
# The compiler for the users that a test plays (setpriv, by number): a copy
# in the test's own folder, which they reach wherever the build is (a clone
# in root's home, of mode 700, is out of their reach); velqor_users names
# it. False, with the reason on standard output, where setpriv is missing
# or one of them cannot enter the folder or run the copy. The check runs
# in a shell of the user's: setpriv itself still has root's rights when it
# starts a program, any program started after it has not.
compiler_for_users() {
  command -v setpriv > /dev/null || { echo "setpriv is missing"; return 1; }
  chmod 0755 "$d" && mkdir -p "$d/bin" && cp "$velqor" "$d/bin/velqor" ||
    { echo "the compiler cannot be copied into $d/bin"; return 1; }
  local uid
  for uid in "$@"; do
    setpriv --reuid="$uid" --regid="$uid" --clear-groups sh -c 'cd "$0" && exec "$1" --version' "$d" "$d/bin/velqor" \
      > /dev/null 2>&1 || { echo "user $uid cannot enter $d or run the compiler there"; return 1; }
  done
  velqor_users=$d/bin/velqor
}
# An output that cannot be created: status 8 (in s), the message naming it,
# and no temporary file left. $1 what, $2 the name, $3 the file with the
# console's text. Status 124 is a run that timeout ended.
not_created() {
  [ $s = 124 ] && fail "$1: the run did not end within its time limit"
  [ $s = 8 ] || fail "$1: status $s: $(tail -n 5 "$3")"
  grep -qxF "Datei: $2 konnte nicht angelegt werden" "$3" || fail "$1: no message naming $2: $(tail -n 5 "$3")"
  ! compgen -G "*.tmp" > /dev/null || fail "$1: a temporary file was left: $(ls)"
}
cp "$example" "$d/demo.vq"
cd "$d" || exit 1
