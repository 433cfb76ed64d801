#!/bin/sh
# The manual pages format without a warning, lptool's page names every
# command that 'lptool --help' lists, and LpUtil's page every option that
# 'LpUtil --help' lists, so the pages and the programs cannot drift apart
# unseen.
# usage: check_man_pages.sh SOURCE_DIR LPTOOL [LPUTIL]
set -eu
src=$1
lptool=$2
lputil=${3:-}
fail=0
for page in "$src"/packaging/man/*.1; do
  out=$(groff -man -ww -z "$page" 2>&1) || { echo "$page: groff failed"; fail=1; }
  if [ -n "$out" ]; then echo "$page: $out"; fail=1; fi
done
# Every program has its page.
for program in LpUtil lptool lploader tn7sim; do
  [ -f "$src/packaging/man/$program.1" ] || { echo "no manual page for $program"; fail=1; }
done
# The programs run in a scratch home of their own, never the user's folders.
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
run() {
  env -u APPDATA -u DISPLAY -u WAYLAND_DISPLAY HOME="$home" XDG_CONFIG_HOME="$home/config" \
    XDG_CACHE_HOME="$home/cache" XDG_DATA_HOME="$home/data" "$@"
}
commands=$(run "$lptool" --help | sed -n 's/^  \([a-z-]*\)  .*/\1/p')
[ -n "$commands" ] || { echo "no commands in lptool --help"; exit 1; }
for c in $commands; do
  # Commands stand at the start of a .TP tag, bold, with or without arguments.
  if ! grep -Eq "^\.BI? \"?$(echo "$c" | sed 's/-/\\\\-/g')( |\"|$)" "$src/packaging/man/lptool.1"; then
    echo "lptool.1 does not describe the command '$c'"
    fail=1
  fi
done
if [ -n "$lputil" ]; then
  # The option words of 'LpUtil --help': the first word of each indented
  # line, and the short form after a comma ("--help, -h").
  options=$(run "$lputil" --help | awk '/^  [^ ]/ { o = $1; sub(/,$/, "", o); print o; if ($1 ~ /,$/) print $2 }')
  [ -n "$options" ] || { echo "no options in LpUtil --help"; exit 1; }
  # The tags of the page's .TP paragraphs as plain text, one a line.
  tags=$(awk 'tag { print; tag = 0 } /^\.TP/ { tag = 1 }' "$src/packaging/man/LpUtil.1" |
    sed -e 's/^\.[A-Z]* //' -e 's/\\f[BIRP]//g' -e 's/\\-/-/g' -e 's/"//g' -e 's/\\c//g')
  for o in $options; do
    # Placeholders such as PATTERN-FILE stand in lower case on the page.
    if ! printf '%s\n' "$tags" | grep -Fiqw -- "$o"; then
      echo "LpUtil.1 does not describe the option '$o'"
      fail=1
    fi
  done
  for o in /m: /a: /d; do
    printf '%s\n' "$tags" | grep -Fq -- "$o" || { echo "LpUtil.1 does not describe the option '$o'"; fail=1; }
  done
fi
exit $fail
