#!/bin/sh
# The manual pages format without a warning, and lptool's page names every
# command that 'lptool --help' lists, so the two cannot drift apart unseen.
# usage: check_man_pages.sh SOURCE_DIR LPTOOL
set -eu
src=$1
lptool=$2
fail=0
for page in "$src"/packaging/man/*.1; do
  out=$(groff -man -ww -z "$page" 2>&1) || { echo "$page: groff failed"; fail=1; }
  if [ -n "$out" ]; then echo "$page: $out"; fail=1; fi
done
# lptool runs in a scratch home of its own, never the user's folders.
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
commands=$(env -u APPDATA HOME=$home XDG_CONFIG_HOME=$home/config XDG_CACHE_HOME=$home/cache XDG_DATA_HOME=$home/data \
  "$lptool" --help | sed -n 's/^  \([a-z-]*\)  .*/\1/p')
[ -n "$commands" ] || { echo "no commands in lptool --help"; exit 1; }
for c in $commands; do
  # Commands stand at the start of a .TP tag, bold, with or without arguments.
  if ! grep -Eq "^\.BI? \"?$(echo "$c" | sed 's/-/\\\\-/g')( |\"|$)" "$src/packaging/man/lptool.1"; then
    echo "lptool.1 does not describe the command '$c'"
    fail=1
  fi
done
exit $fail
