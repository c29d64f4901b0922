#!/usr/bin/env bash
# zezu-rete PROGETTO --dtm RASTER --salva NUOVO end to end: a project of
# 10,000 reaches of 39.5 m without ground levels, a 4,000 × 4,000-cell
# terrain model at 1 m (GeoTIFF, Float32), about 400,000 samples along the
# reaches, the design and the save; timed with its peak memory.
#   bench/zezu_rete_dtm.sh [BUILD_DIR]
# BUILD_DIR is a configured build tree (default build/bench, made here).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/bench}
[ -f "$build/CMakeCache.txt" ] ||
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DZEZU_TESTS=OFF >/dev/null
cmake --build "$build" -j 2 --target genera_dtm zezu-rete >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bench/genera_dtm" "$work/rete.gpkg" "$work/dtm.tif"
echo "project: $(du -k "$work/rete.gpkg" | cut -f1) KiB; terrain model: $(du -k "$work/dtm.tif" | cut -f1) KiB"
for run in 1 2 3; do
  rm -f "$work/nuovo.gpkg"
  /usr/bin/time -o "$work/tempo.txt" -f "zezu-rete --dtm run $run: %e s (user %U s, system %S s), peak %M KiB" \
    "$build/src/zezu-rete" "$work/rete.gpkg" --dtm "$work/dtm.tif" --salva "$work/nuovo.gpkg" \
    >"$work/rete.csv" 2>"$work/errori.txt" || { cat "$work/errori.txt" >&2; exit 1; }
  cat "$work/tempo.txt"
done
echo "messages: $(wc -l <"$work/errori.txt"); ground rows: $(ogrinfo -q -sql 'SELECT COUNT(*) AS n FROM terreno_tratti' "$work/nuovo.gpkg" | grep -o 'n (Integer) = [0-9]*')"
echo "CSV: $(($(wc -l <"$work/rete.csv") - 1)) rows"
