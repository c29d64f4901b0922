#!/usr/bin/env bash
# zezu-rete end to end on a generated project of 10,000 reaches: opening the
# GeoPackage, the design and the CSV, timed with its peak memory.
#   bench/zezu_rete.sh [BUILD_DIR] [REACHES]
# BUILD_DIR is a configured build tree (default build/bench, made here).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/bench}
reaches=${2:-10000}
[ -f "$build/CMakeCache.txt" ] ||
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DZEZU_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target genera_progetto zezu-rete >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
project=$work/rete.gpkg
/usr/bin/time -o "$work/tempo.txt" -f "generate, design and save: %e s, peak %M KiB" \
  "$build/bench/genera_progetto" "$reaches" "$project"
cat "$work/tempo.txt"
echo "project file: $(du -k "$project" | cut -f1) KiB, $reaches reaches"
for run in 1 2 3; do
  /usr/bin/time -o "$work/tempo.txt" -f "zezu-rete run $run: %e s (user %U s, system %S s), peak %M KiB" \
    "$build/src/zezu-rete" "$project" >"$work/rete.csv" 2>"$work/errori.txt" ||
    { cat "$work/errori.txt" >&2; exit 1; }
  cat "$work/tempo.txt"
done
echo "CSV: $(($(wc -l <"$work/rete.csv") - 1)) rows, $(du -k "$work/rete.csv" | cut -f1) KiB"
