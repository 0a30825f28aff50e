# Sourced by the scripts that run the bundled example: the compiler ($1)
# in velqor, the example ($2) copied to demo.vq in a fresh folder that the
# script then works in and that goes when it ends, fail, which ends the
# script with the message given, and not_created.
velqor=$1
example=$2
d=$(mktemp -d)
trap 'rm -rf "$d"' EXIT
fail() { echo "$1"; exit 1; }
# An output that cannot be created: status 8 (in s), the message naming it,
# and no temporary file left. $1 what, $2 the name, $3 the file with the
# console's text.
not_created() {
  [ $s = 8 ] || fail "$1: status $s: $(tail -n 5 "$3")"
  grep -qxF "Datei: $2 konnte nicht angelegt werden" "$3" || fail "$1: no message naming $2: $(tail -n 5 "$3")"
  ! compgen -G "*.tmp" > /dev/null || fail "$1: a temporary file was left: $(ls)"
}
cp "$example" "$d/demo.vq"
cd "$d" || exit 1
