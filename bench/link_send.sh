#!/bin/sh
# Sends a 200-row, 200-stitch pattern through the link to `tn7sim --pace`
# (both directions at 57600 baud) and prints the elapsed time beside the
# wire floor for the same traffic (every byte the protocol needs, 10 bits
# each), their ratio (goal <= 1.05), and the median and p99 time from the
# box's reply frame to the next request's SEL on the wire (from tn7sim's
# byte log).
#
#   usage: bench/link_send.sh [BUILD]      BUILD defaults to build/release
# Build first: ./scripts/build.sh release
set -eu
cd "$(dirname "$0")/.."
build=${1:-build/release}
sim=$build/sim/tn7sim
bench=$build/bench/link_send_bench
for tool in "$sim" "$bench"; do
  [ -x "$tool" ] || { echo "link_send: $tool is missing (./scripts/build.sh release)" >&2; exit 2; }
done
tmp=$(mktemp -d)
"$sim" --pace --no-state --link "$tmp/box" --log "$tmp/bytes.log" &
simpid=$!
trap 'kill "$simpid" 2>/dev/null; wait "$simpid" 2>/dev/null; rm -rf "$tmp"' EXIT
i=0
while [ ! -e "$tmp/box" ] && [ $i -lt 50 ]; do sleep 0.1; i=$((i + 1)); done
"$bench" "$tmp/box" "$tmp/bytes.log"
