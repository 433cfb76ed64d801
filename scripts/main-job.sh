#!/bin/sh
# The main job, run by scripts/run.sh against a built tree (argument: the
# build folder). Each step prints what it does.
set -eu
bin=${1:-build/release}
echo "== lptool version"
"$bin/tools/lptool" version
