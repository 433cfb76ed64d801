#!/bin/sh
# Builds the Debian package tn7link_<version>_<arch>.deb from the release
# build (build/release) into build/packages/, and prints its path.
#   ./scripts/package.sh            build and pack
#   ./scripts/package.sh --check    also run tests/packaging/check_package.sh
#                                   on it (lintian, validators, a scratch
#                                   install), as CI does
# Install it with: sudo apt install ./build/packages/tn7link_*.deb
set -eu
cd "$(dirname "$0")/.."
check=no
case "${1:-}" in
  --check) check=yes ;;
  "") ;;
  *) echo "usage: scripts/package.sh [--check]" >&2; exit 2 ;;
esac
./scripts/build.sh release
out=$PWD/build/packages
rm -rf "$out"
mkdir -p "$out"
# The package's files are what 'cmake --install' puts under /usr.
cpack --config build/release/CPackConfig.cmake -B "$out/work" >"$out/cpack.log" 2>&1 ||
  { cat "$out/cpack.log"; echo "package.sh: cpack failed" >&2; exit 1; }
mv "$out"/work/tn7link_*.deb "$out/"
rm -rf "$out/work"
deb=$(ls "$out"/tn7link_*.deb)
echo "$deb"
if [ "$check" = yes ]; then
  sh tests/packaging/check_package.sh "$deb" "$PWD"
fi
