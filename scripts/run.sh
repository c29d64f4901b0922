#!/usr/bin/env bash
# Installs what is missing, builds the program and starts its window.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
scripts/install-deps.sh "${BUILD_PACKAGES[@]}" "${RUN_PACKAGES[@]}"
cmake -S . -B build/app -DCMAKE_BUILD_TYPE=Release -DZEZU_TESTS=OFF -DZEZU_BENCH=OFF >/dev/null
cmake --build build/app -j "$(nproc)" --target zezu
exec build/app/src/zezu "$@"
