# The Debian packages each command needs; sourced by run.sh and test.sh.
# shellcheck disable=SC2034
BUILD_PACKAGES=(g++ make cmake pkg-config qt6-base-dev qt6-charts-dev libzip-dev)
# Arial and Courier New have metric-compatible substitutes here.
RUN_PACKAGES=(fonts-liberation)
TEST_PACKAGES=(libgtest-dev libbenchmark-dev clang libclang-rt-14-dev
               libreoffice-writer-nogui poppler-utils fonts-liberation)
