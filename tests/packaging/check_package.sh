#!/bin/sh
# Checks the Debian package that scripts/package.sh made:
# - its name, version and dependencies (read from the programs);
# - it holds exactly the files the sources call for: the four programs, the
#   resource package of each language, the help pages, the sample, the
#   manual page of each program, the udev rule, the menu entry, the icon at
#   every size, the AppStream data, the file types, copyright and changelog;
# - lintian finds no error (its warnings are printed);
# - the installed desktop file and AppStream data pass their validators and
#   the manual pages format cleanly;
# - the maintainer scripts reload udev's rules and touch no group;
# - unpacked into a scratch root, the programs run from there: LpUtil and
#   lptool answer --version without a display, and lptool converts the
#   packaged sample and talks to the simulated box.
# usage: check_package.sh DEB SOURCE_DIR
set -eu
deb=$1
src=$2
fail=0
bad() { echo "check_package: $*"; fail=1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

field() { dpkg-deb -f "$deb" "$1"; }
version=$(sed -n 's/^project(TN7Link VERSION \([0-9.]*\) .*/\1/p' "$src/CMakeLists.txt")
id=$(sed -n 's/^set(LP_APP_ID "\(.*\)")$/\1/p' "$src/CMakeLists.txt")
arch=$(dpkg --print-architecture)
[ -n "$version" ] && [ -n "$id" ] || { echo "check_package: cannot read the version and id from CMakeLists.txt"; exit 1; }
[ "$(basename "$deb")" = "tn7link_${version}_$arch.deb" ] || bad "the file is named $(basename "$deb")"
[ "$(field Package)" = tn7link ] || bad "the package is named $(field Package)"
[ "$(field Version)" = "$version" ] || bad "version $(field Version), want $version"
[ "$(field Architecture)" = "$arch" ] || bad "architecture $(field Architecture)"
depends=$(field Depends)
for d in libc6 libqt6core6 libqt6widgets6 libqt6uitools6 libstdc++6 qt6-qpa-plugins; do
  printf '%s\n' "$depends" | tr ',' '\n' | grep -q "^ *$d\( \|$\)" || bad "Depends lacks $d: $depends"
done
changelog_version=$(dpkg-parsechangelog -l "$src/packaging/debian/changelog" -S Version)
[ "$changelog_version" = "$version" ] || bad "packaging/debian/changelog is at $changelog_version, the project at $version"
grep -q "<release version=\"$version\"" "$src/packaging/desktop/$id.metainfo.xml" ||
  bad "the AppStream data has no release $version"

# The files the package must hold, derived from the sources.
{
  for p in LpUtil lptool lploader tn7sim; do echo "usr/bin/$p"; done
  for l in En Nl Fr Ge Fi; do echo "usr/share/tn7link/LpUtil$l.rcc"; done
  for f in "$src"/resources/help/*.html; do echo "usr/share/tn7link/help/$(basename "$f")"; done
  for f in "$src"/resources/samples/*; do echo "usr/share/tn7link/samples/$(basename "$f")"; done
  for f in "$src"/packaging/man/*.1; do echo "usr/share/man/man1/$(basename "$f").gz"; done
  echo "usr/lib/udev/rules.d/60-tn7usb.rules"
  echo "usr/share/applications/$id.desktop"
  echo "usr/share/metainfo/$id.metainfo.xml"
  echo "usr/share/mime/packages/tn7link.xml"
  for s in 16 22 24 32 48 64 128 256; do echo "usr/share/icons/hicolor/${s}x$s/apps/$id.png"; done
  echo "usr/share/icons/hicolor/scalable/apps/$id.svg"
  echo "usr/share/doc/tn7link/copyright"
  echo "usr/share/doc/tn7link/changelog.gz"
  echo "usr/share/lintian/overrides/tn7link"
} | sort > "$work/want"
dpkg-deb -c "$deb" > "$work/list"
awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $6 }' "$work/list" | sort > "$work/have"
if ! cmp -s "$work/want" "$work/have"; then
  diff "$work/want" "$work/have" | sed -n 's/^< /missing: /p; s/^> /unexpected: /p'
  bad "the package's files differ from what the sources call for"
fi
# Programs executable, everything owned by root.
awk '$2 != "root/root" { print "not owned by root: " $6; bad = 1 } END { exit bad }' "$work/list" || fail=1
awk '$6 ~ /usr\/bin\/./ && $1 != "-rwxr-xr-x" { print "not 0755: " $6; bad = 1 } END { exit bad }' "$work/list" || fail=1

# lintian: errors fail, warnings are shown.
lintian --fail-on error --tag-display-limit 0 "$deb" >"$work/lintian" 2>&1 || bad "lintian reports errors"
grep -E '^[EW]: ' "$work/lintian" || true

# The unpacked package.
root=$work/root
dpkg-deb -x "$deb" "$root"
desktop-file-validate "$root/usr/share/applications/$id.desktop" || bad "desktop-file-validate refuses the desktop file"
appstreamcli validate --no-net "$root/usr/share/metainfo/$id.metainfo.xml" >"$work/appstream" 2>&1 ||
  { cat "$work/appstream"; bad "appstreamcli validate refuses the AppStream data"; }
for page in "$root"/usr/share/man/man1/*.1.gz; do
  out=$(zcat "$page" | groff -man -ww -z 2>&1) || bad "$page does not format"
  [ -z "$out" ] || bad "$(basename "$page"): $out"
done
for f in $(cd "$root/usr/share/icons/hicolor" && ls -d [0-9]*x[0-9]*); do
  s=${f%x*}
  file -b "$root/usr/share/icons/hicolor/$f/apps/$id.png" | grep -q "PNG image data, $s x $s," ||
    bad "the icon in $f is not $s x $s"
done

# Maintainer scripts: udev re-reads its rules; no user joins a group.
dpkg-deb -e "$deb" "$work/control"
for s in postinst postrm; do
  [ -x "$work/control/$s" ] || { bad "no executable $s"; continue; }
  sh -n "$work/control/$s" || bad "$s is not valid sh"
  grep -q 'udevadm control --reload-rules' "$work/control/$s" || bad "$s does not reload the udev rules"
  if grep -Eq 'usermod|adduser|addgroup|gpasswd|groupadd' "$work/control/$s"; then bad "$s changes groups"; fi
done

# The programs, run from the scratch root in a scratch home without a
# display.
home=$work/home
mkdir -p "$home"
run() {
  env -i PATH=/usr/bin:/bin HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_CACHE_HOME="$home/cache" "$@"
}
out=$(run "$root/usr/bin/LpUtil" --version 2>&1) || bad "LpUtil --version failed: $out"
[ "$out" = "LpUtil $version" ] || bad "LpUtil --version says '$out'"
out=$(run "$root/usr/bin/lptool" --version 2>&1) || bad "lptool --version failed: $out"
[ "$out" = "lptool $version" ] || bad "lptool --version says '$out'"
out=$(run "$root/usr/bin/lptool" convert "$root/usr/share/tn7link/samples/heart.txt" 2>&1) ||
  bad "lptool convert of the packaged sample failed: $out"
out=$(run "$root/usr/bin/lptool" info --port sim 2>&1) || bad "lptool info --port sim failed: $out"
printf '%s\n' "$out" | grep -q '^major version: ' || bad "lptool info --port sim shows no identity: $out"
for p in lploader tn7sim; do
  out=$(run "$root/usr/bin/$p" --version 2>&1) || bad "$p --version failed: $out"
  [ "$out" = "$p $version" ] || bad "$p --version says '$out'"
done
exit $fail
