#!/bin/sh
# Installs what is missing, builds the release programs and runs the main
# job. With a display (and without --headless) that is the windowed program
# LpUtil: on the box when an FTDI adapter is plugged in and your settings
# name a port, else on the built-in simulated box with scratch settings.
# Without a display, or with --headless, it is the command-line tour of
# scripts/main-job.sh on the simulated box.
set -eu
cd "$(dirname "$0")/.."
headless=no
[ "${1:-}" = "--headless" ] && headless=yes
./scripts/setup.sh
./scripts/build.sh release
bin=build/release
if [ "$headless" = no ] && [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  port=$("$bin/tools/lptool" settings get Port 2>/dev/null || true)
  if [ -n "$port" ] && ls /dev/serial/by-id/*FTDI* >/dev/null 2>&1; then
    exec "$bin/LpUtil/gui/LpUtil"
  fi
  echo "run.sh: no box attached: LpUtil on the built-in simulated box (scratch settings)"
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT
  export XDG_CONFIG_HOME="$scratch/config" XDG_CACHE_HOME="$scratch/cache" APPDATA="$scratch/cache"
  "$bin/tools/lptool" settings set Port sim >/dev/null
  "$bin/LpUtil/gui/LpUtil"
  exit 0
fi
exec ./scripts/main-job.sh "$bin"
