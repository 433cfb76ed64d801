#!/bin/sh
# Start-up of the windowed program to its main dialog showing the box's
# identity (offscreen, port "sim"), beside `lptool info --port sim` on the
# same simulated box in the same run: both start a process, find the box,
# start the link and read the identity; LpUtil also loads its resource
# package and builds its dialog. Goal: LpUtil under 0.5 s.
#
# LpUtil's start has a floor of fixed waits that lptool info skips: the
# port probe (11 ms, the box's silence after EOT for the turnaround time
# of 200 ms, 100 ms after SEL, 50 ms to see that nothing more comes) and the
# 500 ms the connection waits before it starts the link. The script prints
# that floor beside the figures, so the program's own share shows.
#
#   usage: bench/lputil_startup.sh [BUILD] [ROUNDS]   BUILD defaults to build/release, ROUNDS to 7
# Build first: ./scripts/build.sh release
set -eu
cd "$(dirname "$0")/.."
build=${1:-build/release}
rounds=${2:-7}
tour=$build/LpUtil/gui/lputil_tour
lptool=$build/tools/lptool
for tool in "$tour" "$lptool"; do
  [ -x "$tool" ] || { echo "lputil_startup: $tool is missing (./scripts/build.sh release)" >&2; exit 2; }
done
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -m 700 "$tmp/run"
export HOME="$tmp" XDG_CONFIG_HOME="$tmp/config" XDG_CACHE_HOME="$tmp/cache" XDG_RUNTIME_DIR="$tmp/run" QT_QPA_PLATFORM=offscreen

now() { date +%s.%N; }
ms() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.0f\n", (b - a) * 1000 }'; }
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

"$lptool" info --port sim >/dev/null  # the simulator's memory, made once
: >"$tmp/gui"; : >"$tmp/gui-inner"; : >"$tmp/cli"
r=0
while [ $r -lt "$rounds" ]; do
  a=$(now)
  inner=$("$tour" --time-to-main)
  b=$(now)
  "$lptool" info --port sim >/dev/null
  c=$(now)
  ms "$a" "$b" >>"$tmp/gui"
  echo "$inner" >>"$tmp/gui-inner"
  ms "$b" "$c" >>"$tmp/cli"
  r=$((r + 1))
done
gui=$(median <"$tmp/gui")
inner=$(median <"$tmp/gui-inner")
cli=$(median <"$tmp/cli")
echo "LpUtil to the main dialog (whole process): ${gui} ms (median of $rounds; ${inner} ms from main() to the dialog)"
echo "lptool info --port sim:                    ${cli} ms"
floor=$((11 + 200 + 100 + 50 + 500))
echo "fixed waits of the probe and the connection: ${floor} ms; LpUtil's own share: $((inner - floor)) ms"
awk -v g="$gui" -v c="$cli" 'BEGIN { printf "ratio LpUtil / lptool info: %.2f (goal: LpUtil under 500 ms)\n", g / c }'
