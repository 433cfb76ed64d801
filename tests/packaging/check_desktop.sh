#!/bin/sh
# The desktop integration of the windowed program, from the source tree:
# - the desktop file and the AppStream data pass desktop-file-validate and
#   appstreamcli validate, and both carry the program's desktop id, which
#   also names the icon;
# - every file extension the pattern readers take (Common/dispatch.cpp)
#   and ".ksl" has a file type: one of ours (packaging/desktop/tn7link.xml)
#   or one the shared MIME database already has; ".txt" and ".dat" are left
#   out on purpose (see tn7link.xml);
# - every type the desktop file names exists, and it names the types of
#   all those extensions but ".ksl" (a library is opened through the
#   library choice, not as the pattern);
# - a MIME database built from the system's types and ours (as the package
#   installs it) tells sample files apart as a file manager would: by name,
#   and by signature where two types share an extension.
# usage: check_desktop.sh SOURCE_DIR APP_ID
set -eu
src=$1
id=$2
dir=$src/packaging/desktop
desktop=$dir/$id.desktop
metainfo=$dir/$id.metainfo.xml
ours=$dir/tn7link.xml
system=/usr/share/mime/packages/freedesktop.org.xml
fail=0
bad() { echo "$*"; fail=1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

desktop-file-validate "$desktop" || bad "desktop-file-validate refuses $desktop"
appstreamcli validate --no-net "$metainfo" || bad "appstreamcli validate refuses $metainfo"

key() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(key Icon)" = "$id" ] || bad "the desktop file's icon is not '$id'"
case "$(key Exec)" in
  "LpUtil %f") ;;
  *) bad "the desktop file must run 'LpUtil %f' (a file opened from the file manager is the pattern)" ;;
esac
grep -q "<id>$id</id>" "$metainfo" || bad "the AppStream id is not '$id'"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
  bad "the AppStream data does not launch $id.desktop"
for size in 16 22 24 32 48 64 128 256; do
  png=$src/resources/program/icons/IDI_LP-$size.png
  file -b "$png" | grep -q "PNG image data, $size x $size," || bad "$png is not a $size x $size PNG"
done

# The types our XML and the system define, and the globs that lead to them.
types() { sed -n 's/.*<mime-type type="\([^"]*\)".*/\1/p' "$1"; }
globs_of() {  # file, type -> its extensions
  awk -v t="$2" '/<mime-type / { cur = ($0 ~ "type=\"" t "\"") } cur && /<glob / {
    if (match($0, /pattern="\*\.[^"]*"/)) print substr($0, RSTART + 11, RLENGTH - 12) }' "$1"
}
known=$( (types "$ours"; types "$system"; sed -n 's/.*<alias type="\([^"]*\)".*/\1/p' "$system") | sort -u)
for t in $(key MimeType | tr ';' ' '); do
  printf '%s\n' "$known" | grep -Fqx "$t" || bad "the desktop file names the unknown type $t"
done
extensions=$(sed -n 's/^ *{"\([a-z0-9]*\)", *stiRead.*/\1/p; s/^ *{"\([a-z0-9]*\)", *read[A-Z].*/\1/p' \
  "$src/Common/dispatch.cpp")
[ "$(printf '%s\n' "$extensions" | wc -l)" -ge 20 ] || bad "the reader table of Common/dispatch.cpp was not read"
# "extension type" for every glob "*.ext" of both files.
pairs=$(for f in "$ours" "$system"; do
  awk '/<mime-type / { match($0, /type="[^"]*"/); t = substr($0, RSTART + 6, RLENGTH - 7) }
    /<glob / { if (match($0, /pattern="\*\.[^"]*"/)) print tolower(substr($0, RSTART + 11, RLENGTH - 12)), t }' "$f"
done | sort -u)
key MimeType | tr ';' '\n' > "$work/opens"
for e in $extensions ksl; do
  case $e in txt|dat) continue ;; esac
  ext_types=$(printf '%s\n' "$pairs" | awk -v e="$e" '$1 == e { print $2 }')
  [ -n "$ext_types" ] || { bad "no file type for the extension .$e"; continue; }
  # A library is opened through the library choice, not as a pattern.
  [ "$e" = ksl ] && continue
  printf '%s\n' "$ext_types" | grep -Fqx -f "$work/opens" ||
    bad "the desktop file does not open .$e files ($(echo $ext_types))"
done

# Sample files against a scratch MIME database: ours beside the system's.
mkdir -p "$work/mime/packages" "$work/files"
cp "$system" "$ours" "$work/mime/packages/"
update-mime-database "$work/mime" 2>"$work/update.log" ||
  { cat "$work/update.log"; bad "update-mime-database refuses tn7link.xml"; }
typeof() {
  GIO_USE_VFS=local XDG_DATA_HOME="$work" XDG_DATA_DIRS="$work" gio info -a standard::content-type "$work/files/$1" |
    sed -n 's/^ *standard::content-type: //p'
}
expect() {  # name, content (printf format), type
  printf "$2" > "$work/files/$1"
  got=$(typeof "$1")
  [ "$got" = "$3" ] || bad "$1: type $got, want $3"
}
# Every extension of ours that no system type shares, by name alone (no
# signature in the content), in either case.
system_globs=$(globs_of "$system" '[^"]*' | tr A-Z a-z)
for t in $(types "$ours"); do
  for e in $(globs_of "$ours" "$t"); do
    printf '%s\n' "$system_globs" | grep -Fqx "$e" && continue
    expect "chart.$e" 'x' "$t"
    expect "CHART.$(echo "$e" | tr a-z A-Z)" 'x' "$t"
  done
done
# Shared extensions: the signature decides.
expect design.pat 'D4C\001\000' application/x-knit-pat
expect design6.pat 'D6C\001\000' application/x-knit-pat
expect brush.pat '\000\000\000\034\000\000\000\001\000\000\000\010\000\000\000\010\000\000\000\004GPAT' image/x-gimp-pat
expect grid.stc 'GridPane\000\001' application/x-knit-stc
expect swapped.stc 'dirGenaP\001\000' application/x-knit-stc
expect sheet.stc 'PK\003\004\024\000\000\010\000\000\000\000\000\000\000\000\000\000\000\000\000\000\000\000\000\000\010\000\000\000mimetypeapplication/vnd.sun.xml.calc.template' \
  application/vnd.sun.xml.calc.template
# A library without its extension still shows as one; a text that begins
# with letters of a short signature stays text.
expect library 'KSL5\000\000\000\000' application/x-knit-ksl
expect notes 'AVAILABLE ROWS\nSR 12\n' text/plain
# The pictures under other names are kinds of the system's picture types.
expect heart.bpt 'BM' image/x-knit-bpt
expect heart.qpa '\012\005\001\001' image/x-knit-qpa
exit $fail
