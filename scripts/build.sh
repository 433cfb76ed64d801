#!/bin/sh
# Configures and builds one build kind in build/KIND:
#   asan     ASan + UBSan, tests (the test build)
#   tsan     TSan, threaded tests only (no GUI: Qt is not instrumented)
#   release  optimised, benchmarks, no tests
#   fuzz     clang + libFuzzer targets
set -eu
cd "$(dirname "$0")/.."
kind=${1:-asan}
case "$kind" in
  asan)    opts="-DLP_SANITIZE=address -DCMAKE_BUILD_TYPE=Debug -DLP_BUILD_TESTS=ON" ;;
  tsan)    opts="-DLP_SANITIZE=thread -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLP_BUILD_TESTS=ON -DLP_BUILD_GUI=OFF" ;;
  release) opts="-DLP_SANITIZE=none -DCMAKE_BUILD_TYPE=Release -DLP_BUILD_TESTS=OFF -DLP_BUILD_BENCH=ON" ;;
  fuzz)    opts="-DLP_SANITIZE=none -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLP_BUILD_TESTS=OFF -DLP_BUILD_FUZZ=ON -DLP_BUILD_GUI=OFF -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++" ;;
  *) echo "usage: scripts/build.sh asan|tsan|release|fuzz" >&2; exit 2 ;;
esac
# shellcheck disable=SC2086
cmake -S . -B "build/$kind" -G Ninja $opts >/dev/null
cmake --build "build/$kind" -j "$(nproc)"
