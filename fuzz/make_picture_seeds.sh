#!/bin/sh
# Writes the seed corpora of the picture reader fuzz targets into DIR
# (default build/fuzz/seeds): small files written by ImageMagick and netpbm
# in every variant the readers take (PNG, JPEG and GIF included), and
# hand-made CUT files.
#   usage: fuzz/make_picture_seeds.sh [DIR]
set -eu
out=${1:-build/fuzz/seeds}
convert=/usr/bin/convert   # the system's ImageMagick, not a wrapper on PATH
mkdir -p "$out/read_bmp" "$out/read_pcx" "$out/read_pnm" "$out/read_cut" \
  "$out/read_png" "$out/read_jpeg" "$out/read_gif"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Sources: 13 x 9 (odd width: every row padded), 40 colours, 16, 2, grey.
$convert rose: -crop 13x9+20+10 +repage -colors 40 -depth 8 "ppm:$tmp/src.ppm"
$convert "$tmp/src.ppm" -colors 16 -depth 8 "ppm:$tmp/q16.ppm"
$convert "$tmp/src.ppm" -monochrome "pbm:$tmp/mono.pbm"
$convert "$tmp/src.ppm" -colorspace gray -depth 8 "pgm:$tmp/grey.pgm"

b=$out/read_bmp
$convert "$tmp/src.ppm" -monochrome "BMP3:$b/m1.bmp"
$convert "$tmp/q16.ppm" -type Palette "BMP3:$b/m4.bmp"
$convert "$tmp/src.ppm" -colors 256 -type Palette -compress none "BMP3:$b/m8.bmp"
$convert "$tmp/src.ppm" -colors 256 -type Palette "BMP3:$b/m8rle.bmp"   # run-length coded
$convert "$tmp/src.ppm" -type TrueColor "BMP3:$b/m24.bmp"
$convert "$tmp/src.ppm" -alpha set -define bmp3:alpha=true "BMP3:$b/m32.bmp"
$convert "$tmp/src.ppm" -type TrueColor "BMP:$b/m24v5.bmp"
ppmtobmp -windows -bpp=1 "$tmp/mono.pbm" > "$b/n1.bmp" 2>/dev/null
ppmtobmp -windows -bpp=4 "$tmp/q16.ppm" > "$b/n4.bmp" 2>/dev/null

p=$out/read_pcx
ppmtopcx "$tmp/mono.pbm" > "$p/n1.pcx" 2>/dev/null
ppmtopcx -planes=4 "$tmp/q16.ppm" > "$p/n4planes.pcx" 2>/dev/null
ppmtopcx -8bit "$tmp/src.ppm" > "$p/n8.pcx" 2>/dev/null
ppmtopcx -24bit "$tmp/src.ppm" > "$p/n24.pcx" 2>/dev/null

n=$out/read_pnm
cp "$tmp/mono.pbm" "$n/raw.pbm"
cp "$tmp/grey.pgm" "$n/raw.pgm"
cp "$tmp/src.ppm" "$n/raw.ppm"
pnmtoplainpnm "$tmp/mono.pbm" > "$n/plain.pbm"
pnmtoplainpnm "$tmp/grey.pgm" > "$n/plain.pgm"
pnmtoplainpnm "$tmp/src.ppm" > "$n/plain.ppm"
$convert "$tmp/src.ppm" -monochrome -compress none "pbm:$n/spaced.pbm"
printf 'P2\n# max 15\n3 1\n15\n15 7 1\n' > "$n/max15.pgm"

c=$out/read_cut
# 4 x 2: run and literal packets, end bytes 0x00 and 0x80.
printf '\004\000\002\000\000\000\005\000\202\005\002\007\010\000\002\000\204\001\200' > "$c/runs.cut"
# 3 x 1: packets that overshoot the row.
printf '\003\000\001\000\000\000\000\000\004\001\002\003\004\000' > "$c/overshoot.cut"
g=$out/read_png
$convert "$tmp/src.ppm" "PNG8:$g/palette8.png"
$convert "$tmp/src.ppm" "PNG24:$g/rgb8.png"
$convert "$tmp/src.ppm" -depth 16 "PNG48:$g/rgb16.png"
$convert "$tmp/src.ppm" -alpha set "PNG64:$g/rgba16.png"
$convert "$tmp/src.ppm" -interlace PNG "PNG24:$g/interlaced.png"
$convert "$tmp/mono.pbm" "png:$g/grey1.png"
$convert "$tmp/grey.pgm" -depth 16 -define png:bit-depth=16 -define png:color-type=0 "png:$g/grey16.png"
$convert -size 6x4 xc:none -fill red -draw "rectangle 1,1 3,2" "PNG32:$g/rgba.png"
$convert -size 6x4 xc:none -fill red -draw "rectangle 1,1 3,2" "png:$g/palette2trns.png"
$convert -size 6x4 xc:none -fill white -draw "rectangle 1,1 3,2" -define png:color-type=4 "png:$g/greyalpha.png"
$convert rose: -crop 24x24+20+10 +repage "PNG24:$g/photo.png"
pnmtopng "$tmp/q16.ppm" > "$g/n4.png" 2>/dev/null
pnmtopng -interlace "$tmp/src.ppm" > "$g/ninterlaced.png" 2>/dev/null

j=$out/read_jpeg
# 16 x 16 blocks of flat colour: what a chart saved as JPEG looks like.
$convert -size 32x16 xc:white -fill red -draw "rectangle 16,0 31,15" -depth 8 "ppm:$tmp/chart.ppm"
$convert "$tmp/chart.ppm" -quality 100 -sampling-factor 2x2 "$j/subsampled.jpg"
$convert "$tmp/chart.ppm" -quality 100 -sampling-factor 1x1 "$j/full.jpg"
$convert "$tmp/chart.ppm" -quality 100 -interlace JPEG "$j/progressive.jpg"
$convert "$tmp/chart.ppm" -quality 100 -colorspace gray "$j/grey.jpg"
# A photograph: more colours than a pattern can have.
$convert rose: -crop 24x24+20+10 +repage -quality 90 "$j/photo.jpg"
pnmtojpeg --quality=100 --arithmetic "$tmp/chart.ppm" > "$j/arithmetic.jpg" 2>/dev/null
pnmtojpeg --quality=90 --progressive "$tmp/src.ppm" > "$j/nprogressive.jpg" 2>/dev/null

f=$out/read_gif
$convert "$tmp/src.ppm" "$f/plain.gif"
$convert "$tmp/q16.ppm" -interlace GIF "$f/interlaced.gif"
$convert "$tmp/mono.pbm" "$f/mono.gif"
$convert -size 6x4 xc:none -fill red -draw "rectangle 1,1 3,2" "$f/transparent.gif"
$convert -delay 10 -size 5x3 xc:red xc:blue xc:lime "$f/animated.gif"
$convert -size 3x2 xc:red -page 8x6+2+1 "$f/offset.gif"
pamtogif -quiet -transparent=white "$tmp/q16.ppm" > "$f/ntransparent.gif"
echo "seeds written to $out"
