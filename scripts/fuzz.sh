#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time
# (FUZZ_SECONDS, 60 by default) from the seed corpus in fuzz/corpus. New
# inputs go to a scratch folder, so the repository's corpus stays small.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-60}
CXX=clang++ cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEZU_FUZZ=ON -DZEZU_WERROR=ON >/dev/null
cmake --build build/fuzz -j "$(nproc)"
for target in valore_numerico testo_generale maschere; do
  work=build/fuzz/work/$target
  mkdir -p "$work"
  echo "== fuzz_$target for ${seconds}s"
  # Inputs up to 1 MB, so that reading time that grows faster than the text shows as a timeout.
  build/fuzz/fuzz/fuzz_$target -max_total_time="$seconds" -max_len=1048576 -timeout=10 \
    -rss_limit_mb=4096 -print_final_stats=1 "$work" "fuzz/corpus/$target" 2>&1 | tail -n 12
done
