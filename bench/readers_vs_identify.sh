#!/bin/sh
# Times `lptool info` (load by extension: read, decode, colour statistics)
# against ImageMagick's `identify -format %k` (which must decode the picture
# and count its colours too) on the same 2000 x 2000 pictures: a 24-bit BMP,
# a raw PPM, an 8-bit PCX, and a PNG and a GIF (decoded through their
# libraries). Each command runs RUNS times (default 5) per
# file and the fastest run counts (timed by peak_rss, from fork to end); the ratio ours / ImageMagick is printed
# (below 1: we are faster). Peak memory (the child's maximum resident set,
# from getrusage, by build/release/bench/peak_rss) is printed for both and set against a
# budget of pixels + file size + 2 MB (the pattern image is one byte per
# pixel; the rest is the program itself). A second table loads BMPs of
# 500^2, 1000^2 and 2000^2 pixels to show that the cost per pixel stays flat.
#
#   usage: bench/readers_vs_identify.sh [RUNS]
# Needs build/release/tools/lptool and build/release/bench/peak_rss
# (./scripts/build.sh release), ImageMagick and netpbm.
set -eu
cd "$(dirname "$0")/.."
runs=${1:-5}
lptool=build/release/tools/lptool
peak_rss=build/release/bench/peak_rss
convert=/usr/bin/convert    # the system's ImageMagick, not a wrapper on PATH
identify=/usr/bin/identify
for tool in "$lptool" "$peak_rss" "$convert" "$identify" /usr/bin/ppmtopcx; do
  [ -x "$tool" ] || { echo "readers_vs_identify: $tool is missing" >&2; exit 2; }
done
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# A 2000 x 2000 picture of 200 colours, as knitting patterns are few-coloured.
make_pictures() {  # side
  side=$1
  $convert -size "${side}x${side}" -seed 7 plasma:fractal -colors 200 -depth 8 "ppm:$tmp/p$side.ppm"
  $convert "$tmp/p$side.ppm" -type TrueColor "BMP3:$tmp/p$side.bmp"
  ppmtopcx -8bit "$tmp/p$side.ppm" > "$tmp/p$side.pcx" 2>/dev/null
  $convert "$tmp/p$side.ppm" "PNG24:$tmp/p$side.png"
  $convert "$tmp/p$side.ppm" "$tmp/p$side.gif"
}

# Fastest of $runs runs of a command, in milliseconds (3 decimals), timed
# by peak_rss from fork to end.
best_ms() { "$peak_rss" --runs "$runs" "$@" | cut -d' ' -f1; }

# Peak resident memory of one run of a command, in kilobytes.
peak_kb() { "$peak_rss" "$@"; }

make_pictures 2000
echo "2000 x 2000 pixels, fastest of $runs runs"
printf '%-6s %12s %12s %7s %10s %10s %7s %10s\n' file "lptool ms" "identify ms" ratio "lptool KB" "ident. KB" ratio "budget KB"
for ext in bmp ppm pcx png gif; do
  f=$tmp/p2000.$ext
  # Both must agree on the colour count before the time means anything.
  ours=$($lptool info "$f" | sed -n 's/.*; \([0-9]*\) in the image.*/\1/p')
  theirs=$($identify -format %k "$f")
  if [ "$ours" != "$theirs" ]; then
    echo "readers_vs_identify: $ext: lptool counts $ours colours, identify $theirs" >&2
    exit 1
  fi
  a=$(best_ms "$lptool" info "$f")
  b=$(best_ms "$identify" -format %k "$f")
  ma=$(peak_kb "$lptool" info "$f")
  mb=$(peak_kb "$identify" -format %k "$f")
  budget=$(( (2000 * 2000 + $(stat -c %s "$f") + 2000000) / 1024 ))
  printf '%-6s %12s %12s %7s %10s %10s %7s %10s\n' "$ext" "$a" "$b" \
    "$(awk -v a="$a" -v b="$b" 'BEGIN { printf "%.3f", a / b }')" "$ma" "$mb" \
    "$(awk -v a="$ma" -v b="$mb" 'BEGIN { printf "%.2f", a / b }')" "$budget"
done
echo "goal: time ratio <= 0.1 for bmp, ppm, pcx; lptool KB <= budget KB"


echo
echo "lptool info on 24-bit BMPs of growing size (linear: flat ns per pixel)"
printf '%-10s %10s %12s\n' side "ms" "ns/pixel"
for side in 500 1000 2000; do
  [ -f "$tmp/p$side.bmp" ] || make_pictures "$side"
  a=$(best_ms "$lptool" info "$tmp/p$side.bmp")
  printf '%-10s %10s %12s\n' "$side" "$a" "$(awk -v a="$a" -v s="$side" 'BEGIN { printf "%.2f", a * 1e6 / (s * s) }')"
done
