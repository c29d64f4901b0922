#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: once in a normal
# build with warnings as errors, once more under AddressSanitizer (with
# LeakSanitizer) and UndefinedBehaviorSanitizer; then fuzzes the number/text
# conversions for a bounded time, builds the Debian package, and proves the
# run and test commands on a fresh minimal Debian 12 (scripts/fresh-machine.sh;
# ZEZU_FRESH_MACHINE=no leaves that out, as the check itself does in the fresh
# machine).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
scripts/install-deps.sh "${BUILD_PACKAGES[@]}" "${RUN_PACKAGES[@]}" "${TEST_PACKAGES[@]}"

jobs=$(nproc)
run_suite() {
  local dir=$1
  shift
  cmake -S . -B "$dir" -DZEZU_WERROR=ON "$@"
  cmake --build "$dir" -j "$jobs"
  ctest --test-dir "$dir" --output-on-failure -j "$jobs"
}

echo "== Build and tests"
run_suite build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo
echo "== Build and tests under AddressSanitizer and UndefinedBehaviorSanitizer"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  run_suite build/sanitize -DCMAKE_BUILD_TYPE=Debug -DZEZU_SANITIZE=ON -DZEZU_BENCH=OFF
echo "== Fuzzing the number/text conversions"
scripts/fuzz.sh
echo "== The Debian package"
scripts/package.sh
if [ "${ZEZU_FRESH_MACHINE:-yes}" != no ]; then
  echo "== The run and test commands on a fresh Debian 12"
  scripts/fresh-machine.sh
fi
echo "All tests passed."
