# The Debian packages each command needs; sourced by run.sh and test.sh.
# shellcheck disable=SC2034
BUILD_PACKAGES=(g++ make cmake pkg-config qt6-base-dev qt6-charts-dev libzip-dev libboost-dev)
# Arial and Courier New have metric-compatible substitutes here.
# Italian texts for Qt's own dialogs.
RUN_PACKAGES=(fonts-liberation qt6-translations-l10n)
TEST_PACKAGES=(libgtest-dev libbenchmark-dev clang libclang-rt-14-dev
               libreoffice-writer-nogui poppler-utils fonts-liberation
               dpkg-dev desktop-file-utils)
