# Sourced by the scripts that run the bundled example: the compiler ($1)
# in velqor, the example ($2) copied to demo.vq in a fresh folder that the
# script then works in and that goes when it ends, and fail, which ends the
# script with the message given.
velqor=$1
example=$2
d=$(mktemp -d)
trap 'rm -rf "$d"' EXIT
fail() { echo "$1"; exit 1; }
cp "$example" "$d/demo.vq"
cd "$d" || exit 1
