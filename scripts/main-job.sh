#!/bin/sh
# The main job, run by scripts/run.sh against a built tree (argument: the
# build folder). Each step prints what it does.
set -eu
bin=${1:-build/release}
echo "== lptool version"
"$bin/tools/lptool" version

# Settings round trip in a scratch config folder: the user's own settings
# stay untouched.
echo "== lptool settings: set, get, list, unset (scratch config folder)"
demo=$(mktemp -d)
(
  export XDG_CONFIG_HOME="$demo"
  lptool="$bin/tools/lptool"
  "$lptool" settings set Port sim
  "$lptool" settings set Machine SK840
  echo "Port is $("$lptool" settings get Port), Language is $("$lptool" settings get Language)"
  "$lptool" settings list
  "$lptool" settings unset Machine
  echo "-- $("$lptool" settings path):"
  cat "$("$lptool" settings path)"
)
rm -rf "$demo"

# Firmware update end to end: the built-in test image lp-23 written into the
# simulated box (firmware 2.2) by lploader, in scratch folders.
echo "== lptool update: lp-23 into the simulated box (scratch cache folder)"
demo=$(mktemp -d)
(
  export XDG_CACHE_HOME="$demo" APPDATA="$demo" TN7SIM_FIRMWARE=2.2
  "$bin/tools/lptool" update --image lp-23 --port sim --loader "$bin/lploader/lploader"
  echo "lploader.ret: $(cat "$demo/lploader.ret")"
  echo "-- the box's identity after the update:"
  "$bin/tools/lptool" info --port sim
)
rm -rf "$demo"

# The box commands on the built-in simulated box (port "sim": no box and no
# display needed), with its memory in a scratch cache folder.
echo "== lptool ports, info, convert, send, status, knit, knit-status (simulated box)"
box=$(mktemp -d)
(
  export XDG_CONFIG_HOME="$box/config" XDG_CACHE_HOME="$box/cache"
  lptool="$bin/tools/lptool"
  sample="$(dirname "$0")/../resources/samples/heart.txt"
  "$lptool" ports
  "$lptool" info --port sim
  "$lptool" convert "$sample"
  "$lptool" send "$sample" --port sim
  "$lptool" status --port sim
  "$lptool" knit --port sim
  "$lptool" knit-status --port sim --json
)
rm -rf "$box"
