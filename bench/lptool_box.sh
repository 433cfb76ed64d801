#!/bin/sh
# The wall time of lptool's box commands on the built-in simulated box
# "sim" (info, status, knit-status), each beside `lptool ports` in the same
# run: ports opens no link, so it shows what the process start and the exit
# cost alone. A box command starts the link, asks one question and stops
# the link. Goal: each box command under 100 ms.
#
# Each round runs every command once, in turn; the medians decide.
#
#   usage: bench/lptool_box.sh [BUILD] [ROUNDS]   BUILD defaults to build/release, ROUNDS to 9
#   LPTOOL=path/to/lptool overrides the build's lptool (to compare two builds)
# Build first: ./scripts/build.sh release
set -eu
cd "$(dirname "$0")/.."
build=${1:-build/release}
rounds=${2:-9}
lptool=${LPTOOL:-$build/tools/lptool}
[ -x "$lptool" ] || { echo "lptool_box: $lptool is missing (./scripts/build.sh release)" >&2; exit 2; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# lptool keeps its settings and the simulated box's memory in the scratch
# folder, never the user's.
export HOME="$tmp" XDG_CONFIG_HOME="$tmp/config" XDG_CACHE_HOME="$tmp/cache"

now() { date +%s.%N; }
ms() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.0f", (b - a) * 1000 }'; }
median() { echo "$@" | tr ' ' '\n' | sed '/^$/d' | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

commands="ports info status knit-status"
for c in $commands; do eval "t_$(echo "$c" | tr - _)=''"; done
r=1
while [ "$r" -le "$rounds" ]; do
  line="round $r:"
  for c in $commands; do
    if [ "$c" = ports ]; then set -- ports; else set -- "$c" --port sim; fi
    t0=$(now)
    "$lptool" "$@" >"$tmp/out" 2>&1 || { echo "lptool_box: lptool $* failed" >&2; cat "$tmp/out" >&2; exit 1; }
    t1=$(now)
    v=$(ms "$t0" "$t1")
    var=t_$(echo "$c" | tr - _)
    eval "$var=\"\$$var $v\""
    line="$line  $c $v ms"
  done
  echo "$line"
  r=$((r + 1))
done

echo "lptool $lptool, $rounds rounds, median wall time:"
worst=0
for c in $commands; do
  var=t_$(echo "$c" | tr - _)
  eval "m=\$(median \$$var)"
  if [ "$c" = ports ]; then
    printf '  %-12s %5s ms  (no link: the process alone)\n' "$c" "$m"
  else
    printf '  %-12s %5s ms  (goal < 100 ms)\n' "$c" "$m"
    [ "$m" -gt "$worst" ] && worst=$m
  fi
done
[ "$worst" -lt 100 ]
