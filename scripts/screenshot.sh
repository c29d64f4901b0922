#!/usr/bin/env bash
# Remakes the README's picture of the window after start-up (offscreen grab).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build/test >/dev/null
cmake --build build/test -j "$(nproc)" --target fotografia
mkdir -p docs
QT_QPA_PLATFORM=offscreen build/test/tools/fotografia docs/finestra.png
echo "docs/finestra.png"
