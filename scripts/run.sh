#!/bin/sh
# Installs what is missing, builds the release programs and runs the main
# job: a short tour of what the programs do, on the built-in simulated box
# when no box is attached.
set -eu
cd "$(dirname "$0")/.."
./scripts/setup.sh
./scripts/build.sh release
exec ./scripts/main-job.sh build/release
