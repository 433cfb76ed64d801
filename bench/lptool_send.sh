#!/bin/sh
# The wall time of `lptool send` for a 200-row, 200-stitch pattern against
# the link's floor, both on the same `tn7sim --pace` in the same run: the
# floor is link_send_bench's time for the same traffic (head, 200 rows of
# 26 bytes, end) through the protocol thread alone, with the thread already
# running and nothing else to do. lptool's time is everything a user waits
# for: the process start, the conversion, the link's start, the transfer, the
# link's stop and the exit. Goal: ratio <= 1.3.
#
# Each round runs both; the medians decide. lptool's time is also split,
# from the simulator's byte log, into the transfer (the first SEL on the wire
# to the end of the box's last reply frame), the link's stop (from there to
# the PC's last byte) and the rest (the process start, the conversion, the
# link's start and the exit); `lptool convert` alone shows what the process
# start and the conversion cost.
#
#   usage: bench/lptool_send.sh [BUILD] [ROUNDS]   BUILD defaults to build/release, ROUNDS to 5
# Build first: ./scripts/build.sh release
set -eu
cd "$(dirname "$0")/.."
build=${1:-build/release}
rounds=${2:-5}
sim=$build/sim/tn7sim
bench=$build/bench/link_send_bench
lptool=$build/tools/lptool
for tool in "$sim" "$bench" "$lptool"; do
  [ -x "$tool" ] || { echo "lptool_send: $tool is missing (./scripts/build.sh release)" >&2; exit 2; }
done
tmp=$(mktemp -d)
simpid=
trap '[ -n "$simpid" ] && kill "$simpid" 2>/dev/null; wait 2>/dev/null; rm -rf "$tmp"' EXIT
# lptool keeps its settings and cache in the scratch folder, never the user's.
export HOME="$tmp" XDG_CONFIG_HOME="$tmp/config" XDG_CACHE_HOME="$tmp/cache"

# The link bench's pattern: a diagonal band, 200 x 200, in the text format.
pattern=$tmp/band.txt
{
  echo Tarravelle
  awk 'BEGIN { for (r = 0; r < 200; r++) { s = ""; for (c = 0; c < 200; c++) s = s (((r + c) % 8 < 3) ? "1" : "0"); print s } }'
} >"$pattern"

"$sim" --pace --no-state --link "$tmp/box" --log "$tmp/bytes.log" >/dev/null &
simpid=$!
i=0
while [ ! -e "$tmp/box" ] && [ $i -lt 50 ]; do sleep 0.1; i=$((i + 1)); done

now() { date +%s.%N; }
# Seconds between two `now` readings, as milliseconds.
ms() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.0f", (b - a) * 1000 }'; }

# From the byte log, after line $1: first PC byte, first SEL, end of the
# last box frame, last PC byte (seconds since the simulator's start).
phases() {
  tail -n +"$(($1 + 1))" "$tmp/bytes.log" | awk '
    function hex(t,  i, v) { v = 0; for (i = 1; i <= length(t); i++) v = v * 16 + index("0123456789ABCDEF", substr(t, i, 1)) - 1; return v }
    $2 == "pc>box" { if (first == "") first = $1; last = $1
                     if (p2 == "04" && p1 == "71" && $3 == "05" && sel == "") sel = $1
                     p2 = p1; p1 = $3; next }
    $2 == "box>pc" { if (need < 0 && $3 == "01") { need = 0; got = 0; next }
                     if (need == 0 && got == 0) { need = hex($3) + 4; got = 1; next }
                     if (need > 0 && --need == 0) { frameEnd = $1; need = -1 } }
    BEGIN { need = -1 }
    END { printf "%s %s %s %s\n", first, sel, frameEnd, last }'
}

links="" tools="" starts="" transfers="" stops="" converts=""
r=1
while [ $r -le "$rounds" ]; do
  link=$("$bench" "$tmp/box" | awk '$1 == "elapsed" { print $2 }')

  t0=$(now)
  "$lptool" convert "$pattern" >/dev/null
  t1=$(now)
  convert=$(ms "$t0" "$t1")

  mark=$(wc -l <"$tmp/bytes.log")
  t0=$(now)
  "$lptool" send "$pattern" --port "$tmp/box" >"$tmp/send.out" 2>/dev/null ||
    { echo "lptool_send: lptool send failed" >&2; cat "$tmp/send.out" >&2; exit 1; }
  t1=$(now)
  tool=$(ms "$t0" "$t1")
  sleep 0.2  # the simulator's log catches up
  set -- $(phases "$mark")
  # The log's clock is the simulator's, not ours: the transfer and the stop
  # are exact, the rest is what remains of the wall time.
  transfer=$(ms "$2" "$3")
  stop=$(ms "$3" "$4")
  start=$((tool - transfer - stop))
  printf 'round %d: link %5s ms  lptool send %5s ms  ratio %s  (transfer %s, stop %s, rest %s; convert alone %s ms)\n' \
    "$r" "$link" "$tool" "$(awk -v a="$tool" -v b="$link" 'BEGIN { printf "%.2f", a / b }')" \
    "$transfer" "$stop" "$start" "$convert"
  links="$links $link" tools="$tools $tool" starts="$starts $start" transfers="$transfers $transfer"
  stops="$stops $stop" converts="$converts $convert"
  r=$((r + 1))
done

median() { echo "$@" | tr ' ' '\n' | sed '/^$/d' | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
link=$(median $links)
tool=$(median $tools)
echo "pattern            200 rows x 200 stitches (208 sent), $rounds rounds, medians:"
echo "link floor         $link ms  (link_send_bench: the same traffic through the protocol thread alone)"
echo "lptool send        $tool ms  (transfer $(median $transfers), stop $(median $stops), rest $(median $starts); convert alone $(median $converts))"
awk -v a="$tool" -v b="$link" 'BEGIN { printf "ratio              %.2f  (goal <= 1.30)\n", a / b }'
