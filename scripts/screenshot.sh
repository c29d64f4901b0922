#!/usr/bin/env bash
# Remakes the README's pictures of the window (offscreen grabs): after
# start-up, with a 1000 mm pipe in 50 mm steps, the blank state, and a
# design check with a minimum discharge and its sizing.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build/test >/dev/null
cmake --build build/test -j "$(nproc)" --target fotografia fotografia_rete
mkdir -p docs
foto() { QT_QPA_PLATFORM=offscreen LC_ALL=it_IT.UTF-8 build/test/tools/fotografia "$@"; }
foto docs/finestra.png
foto docs/tabella-1000.png Text1=1000 Text3=50
foto docs/tabella-vuota.png Text1=1.000,5 Text2=abc
foto docs/verifica.png Text1=300 Text3=20 Formula=Manning Portata=90 PortataMinima=5 \
  "Serie=PVC-U SN8 (SDR 34)"
# The network window with its example, in the Italian locale and in the
# default one.
QT_QPA_PLATFORM=offscreen LC_ALL=it_IT.UTF-8 build/test/tools/fotografia_rete docs/rete.png
QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 build/test/tools/fotografia_rete docs/rete-c.png
echo "docs/rete.png docs/rete-c.png"
echo "docs/finestra.png docs/tabella-1000.png docs/tabella-vuota.png docs/verifica.png"
