#!/usr/bin/env bash
# Benchmark of the web compiler: a [WebServer] section of 99 pages with 100
# elements each (20 lines of 5 elements of several kinds per page).
# Usage: bench/web.sh path/to/velqor
set -eu
velqor=${1:?usage: bench/web.sh path/to/velqor}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
{
  printf '[Zarvo]\nMAX = 100u08\n[WebServer]\n'
  for ((p = 1; p <= 99; p++)); do
    printf 'page(%d)[$Gruppe %d$,$Seite %d$]\n' "$p" $((p / 10)) "$p"
    for ((z = 0; z < 20; z++)); do
      printf 'button(%d)[light]$Licht$ pbutton(MAX)[switch,1]$Schalter$ ' "$z"
      printf 'mbutton(1)[$Aus$,$Ein$,$Auto$][blind]$Modus$ slider(2)[light]$Dimmer$$%%$ '
      printf 'weboutput(3)[single,icon]\n'
    done
  done
  printf '[Output]\nbench.zarvo\n'
} > "$dir/bench.vq"
echo "source: $(wc -l < "$dir/bench.vq") lines"
time "$velqor" --config bench.vq --workdir "$dir/" > "$dir/console.txt"
echo "web lines: $(grep -c '^W' "$dir/bench.zarvo")"
