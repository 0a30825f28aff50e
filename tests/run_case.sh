#!/usr/bin/env bash
# Runs one end-to-end case: copies the case's input/ into a fresh directory,
# runs velqor there and compares status, console text and written files.
#
# A case folder holds:
#   args            command-line arguments, one per line ("--workdir <dir>/" is
#                   appended unless a line already names --workdir or the file
#                   noworkdir exists)
#   status          expected exit status
#   stdout          expected console text, exact (@WORK@ stands for the work dir)
#   stdout-contains lines that must each appear in the console text
#   input/          files present before the run
#   expected/       files that must exist afterwards, byte for byte; any other
#                   new file in the work dir fails the case
#   expected-parts/ for a file too large to pin whole: the file of the same
#                   name must exist and hold each part, byte for byte; parts
#                   are separated by a line holding only "%%" 
set -u
velqor=$1
case_dir=$2
fail() { echo "FAIL: $*"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [ -d "$case_dir/input" ]; then cp -R "$case_dir/input/." "$work/"; fi
(cd "$work" && find . -type f | sort) > "$work/.before"

args=()
if [ -f "$case_dir/args" ]; then
  while IFS= read -r line || [ -n "$line" ]; do args+=("$line"); done < "$case_dir/args"
fi
if [ ! -f "$case_dir/noworkdir" ] && ! printf '%s\n' "${args[@]+"${args[@]}"}" | grep -q -- '^--workdir'; then
  args+=("--workdir" "$work/")
fi

(cd "$work" && "$velqor" "${args[@]+"${args[@]}"}" > "$work/.stdout" 2> "$work/.stderr" < /dev/null)
status=$?
ok=1

want_status=$(cat "$case_dir/status" 2>/dev/null || echo 0)
if [ "$status" != "$want_status" ]; then
  echo "exit status: got $status, want $want_status"; ok=0
fi

if [ -f "$case_dir/stdout" ]; then
  sed "s|@WORK@|$work/|g" "$case_dir/stdout" > "$work/.want"
  if ! cmp -s "$work/.want" "$work/.stdout"; then
    echo "console text differs (--- want, +++ got):"
    diff -u "$work/.want" "$work/.stdout" | sed 's/^/  /'
    ok=0
  fi
fi
if [ -f "$case_dir/stdout-contains" ]; then
  while IFS= read -r line || [ -n "$line" ]; do
    line=${line//@WORK@/$work/}
    if ! grep -qF -- "$line" "$work/.stdout"; then echo "console text lacks: $line"; ok=0; fi
  done < "$case_dir/stdout-contains"
fi

if [ -d "$case_dir/expected" ]; then
  while IFS= read -r f; do
    if [ ! -f "$work/$f" ]; then echo "missing file: $f"; ok=0; continue; fi
    if ! cmp -s "$case_dir/expected/$f" "$work/$f"; then
      echo "file differs: $f (--- want, +++ got)"
      diff -u "$case_dir/expected/$f" "$work/$f" | sed 's/^/  /' | head -n 60
      ok=0
    fi
  done < <(cd "$case_dir/expected" && find . -type f | sed 's|^\./||' | sort)
fi

if [ -d "$case_dir/expected-parts" ]; then
  while IFS= read -r f; do
    if [ ! -f "$work/$f" ]; then echo "missing file: $f"; ok=0; continue; fi
    if ! awk -v target="$work/$f" '
      BEGIN { RS = "\001"; getline whole < target; RS = "\n" }
      /^%%$/ { check(); next }
      { part = part $0 "\n" }
      END { check(); exit bad }
      function check() {
        if (part != "" && index(whole, part) == 0) { printf "part not found in file:\n%s", part; bad = 1 }
        part = ""
      }' "$case_dir/expected-parts/$f"; then
      echo "(in $f)"; ok=0
    fi
  done < <(cd "$case_dir/expected-parts" && find . -type f | sed 's|^\./||' | sort)
fi

# No file may appear that the case does not expect.
(cd "$work" && find . -type f ! -path './.before' ! -path './.stdout' ! -path './.stderr' ! -path './.want' \
  ! -path './.after.all' | sort) > "$work/.after.all"
while IFS= read -r f; do
  rel=${f#./}
  grep -qxF -- "$f" "$work/.before" && continue
  [ -f "$case_dir/expected/$rel" ] && continue
  [ -f "$case_dir/expected-parts/$rel" ] && continue
  echo "unexpected file written: $rel"; ok=0
done < "$work/.after.all"

if [ $ok -ne 1 ]; then
  echo "--- console text of the run:"; cat "$work/.stdout"; echo
  fail "case $(basename "$case_dir")"
fi
echo "ok: case $(basename "$case_dir")"
