# The Debian packages each command needs; sourced by run.sh and test.sh.
# shellcheck disable=SC2034
BUILD_PACKAGES=(g++ make cmake pkg-config)
TEST_PACKAGES=(libgtest-dev libbenchmark-dev)
