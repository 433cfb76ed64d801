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
