#!/usr/bin/env bash
# Builds the .deb for Debian 12 with CPack and checks what it holds and
# declares. Prints the package's path.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/package
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DZEZU_TESTS=OFF -DZEZU_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target zezu zezu-rete esempio_rete
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/zezu_*.deb)

fail() { echo "package check: $*" >&2; exit 1; }
contents=$(dpkg-deb -c "$deb")
for file in ./usr/bin/zezu ./usr/bin/zezu-rete ./usr/share/applications/zezu.desktop \
            ./usr/share/applications/zezu-rete.desktop ./usr/share/zezu/esempio-rete.gpkg \
            ./usr/share/icons/hicolor/scalable/apps/zezu.svg; do
  grep -q " $file\$" <<<"$contents" || fail "$file is missing"
done
depends=$(dpkg-deb -f "$deb" Depends)
for library in libqt6widgets6 libqt6charts6 libzip4 libgdal32 libstdc++6 fonts-liberation libqt6svg6; do
  grep -qw "$library" <<<"$depends" || fail "Depends lacks $library: $depends"
done
recommends=$(dpkg-deb -f "$deb" Recommends)
for package in libreoffice-writer libreoffice-l10n-it; do
  grep -qw -- "$package" <<<"$recommends" || fail "Recommends lacks $package: $recommends"
done
desktop-file-validate packaging/zezu.desktop packaging/zezu-rete.desktop
echo "$deb"
