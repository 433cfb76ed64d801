#!/bin/sh
# Installs what is missing, builds the test builds and runs every test:
# all tests under ASan + UBSan, then the threaded ones under TSan; then
# builds the Debian package from the release build and checks it.
set -eu
cd "$(dirname "$0")/.."
./scripts/setup.sh
./scripts/build.sh asan
ctest --test-dir build/asan --output-on-failure -j "$(nproc)"
./scripts/build.sh tsan
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
  ctest --test-dir build/tsan --output-on-failure -L threaded -j "$(nproc)"
./scripts/package.sh --check
echo "test.sh: all tests passed"
