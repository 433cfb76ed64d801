#!/bin/sh
# Renders every dialog of the windowed program offscreen on the built-in
# simulated box and saves one PNG per dialog into DIR (the main dialog in
# each language: main-en.png ... main-fi.png). Settings and the simulated
# box's memory live in scratch folders; yours are not touched.
#
#   scripts/screenshots.sh DIR [BUILD]     (BUILD defaults to build/release)
set -eu
cd "$(dirname "$0")/.."
[ $# -ge 1 ] || { echo "usage: scripts/screenshots.sh DIR [BUILD]" >&2; exit 2; }
out=$1
build=${2:-build/release}
[ -x "$build/LpUtil/gui/lputil_tour" ] || ./scripts/build.sh "$(basename "$build")"
mkdir -p "$out"
out=$(cd "$out" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
XDG_CONFIG_HOME="$scratch/config" XDG_CACHE_HOME="$scratch/cache" APPDATA="$scratch/cache" \
  QT_QPA_PLATFORM=offscreen "$build/LpUtil/gui/lputil_tour" --screenshots "$out"
# The firmware update, on a simulated box of its own with the old firmware.
rm -rf "$scratch"/*
PATH="$build/lploader:$PATH" TN7SIM_FIRMWARE=2.2 \
  XDG_CONFIG_HOME="$scratch/config" XDG_CACHE_HOME="$scratch/cache" APPDATA="$scratch/cache" \
  QT_QPA_PLATFORM=offscreen "$build/LpUtil/gui/lputil_tour" --screenshots "$out" --firmware
# The knit dialog knitting a multi-colour sampler, and after the adapter
# was pulled in the middle of the run.
for shot in knit-running:'' knit-link-lost:unplug=row4; do
  rm -rf "$scratch"/*
  TN7SIM_FAULTS=${shot#*:} \
    XDG_CONFIG_HOME="$scratch/config" XDG_CACHE_HOME="$scratch/cache" APPDATA="$scratch/cache" \
    QT_QPA_PLATFORM=offscreen "$build/LpUtil/gui/lputil_tour" --screenshots "$out" --knit "${shot%%:*}"
done
