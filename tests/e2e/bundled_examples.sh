#!/bin/bash
# Every bundled example keeps compiling: a single-file example
# (examples/NAME.vq) and a project folder (examples/NAME/, whose main file
# is NAME.vq) are each copied into a fresh folder and compiled there with
# --workdir, as `make demo` does. Each must end with status 0, close with
# the success line and write its object file, which every example names
# NAME.zarvo.
# Usage: bundled_examples.sh <velqor> <examples folder>
velqor=$1
examples=$2
. "$(dirname "$0")/scratch.sh"
failed=0
found=0

# Compiles NAME.vq in folder $1 and checks the run and its object file.
check() {
  local dir=$1 name=$2
  found=1
  "$velqor" --config "$name.vq" --workdir "$dir/" > "$d/console.txt" 2>&1
  local status=$?
  if [ "$status" != 0 ]; then
    echo "$name: status $status"; cat "$d/console.txt"; failed=1; return
  fi
  grep -q ' wurde ohne Fehler beendet\.' "$d/console.txt" \
    || { echo "$name: no success line"; cat "$d/console.txt"; failed=1; }
  grep -q '^OBJ:0x0000$' "$dir/$name.zarvo" 2> /dev/null \
    || { echo "$name: no object file $name.zarvo with objects"; failed=1; }
}

for f in "$examples"/*.vq; do
  [ -f "$f" ] || continue
  name=$(basename "$f" .vq)
  mkdir "$d/$name" && cp "$f" "$d/$name/" && check "$d/$name" "$name"
done
for dir in "$examples"/*/; do
  [ -d "$dir" ] || continue
  name=$(basename "$dir")
  cp -R "$dir" "$d/$name.project" && check "$d/$name.project" "$name"
done
[ "$found" = 1 ] || { echo "no example in $examples"; exit 1; }
exit "$failed"
