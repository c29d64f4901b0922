#!/usr/bin/env bash
# Remakes the README's pictures of the window (offscreen grabs): after
# start-up, and with a 1000 mm pipe in 50 mm steps.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build/test >/dev/null
cmake --build build/test -j "$(nproc)" --target fotografia
mkdir -p docs
QT_QPA_PLATFORM=offscreen build/test/tools/fotografia docs/finestra.png
QT_QPA_PLATFORM=offscreen build/test/tools/fotografia docs/tabella-1000.png 1000 50
echo "docs/finestra.png docs/tabella-1000.png"
