#!/usr/bin/env bash
# zezu-rete's import end to end, as a designer runs it on a district: a drawn
# network of 10,000 reaches (2,000 lines of five spans) read, its manholes
# placed, its ground levels and the ground along every reach sampled from a
# 4,000 × 4,000-cell terrain model at 1 m, the project designed and saved,
# the results printed. Timed with its peak memory.
#   bench/importa_dtm.sh [BUILD_DIR]
# BUILD_DIR is a configured build tree (default build/bench, made here).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/bench}
[ -f "$build/CMakeCache.txt" ] ||
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DZEZU_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target genera_disegno zezu-rete >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bench/genera_disegno" "$work/linee.gpkg" "$work/dtm.tif"
echo "drawing: $(du -k "$work/linee.gpkg" | cut -f1) KiB; terrain model: $(du -k "$work/dtm.tif" | cut -f1) KiB"
for run in 1 2 3; do
  rm -f "$work/progetto.gpkg"
  /usr/bin/time -o "$work/tempo.txt" -f "run $run: %e s (user %U s, system %S s), peak %M KiB" \
    "$build/src/zezu-rete" --importa "$work/linee.gpkg" --dtm "$work/dtm.tif" \
    --salva "$work/progetto.gpkg" >"$work/rete.csv" 2>"$work/messaggi.txt" ||
    { cat "$work/messaggi.txt" >&2; exit 1; }
  cat "$work/tempo.txt"
done
echo "reaches: $(($(wc -l <"$work/rete.csv") - 1)); project: $(du -k "$work/progetto.gpkg" | cut -f1) KiB;" \
  "ground rows: $(ogrinfo -q -sql 'SELECT COUNT(*) AS n FROM terreno_tratti' "$work/progetto.gpkg" | grep -o 'n (Integer) = [0-9]*' | grep -o '[0-9]*$')"
