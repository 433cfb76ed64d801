#!/bin/sh
# Installs every Debian package the project needs to build, test, benchmark,
# fuzz and package. Idempotent: packages already present are left alone.
# This is the one place where package names are listed.
set -eu

PACKAGES="
build-essential cmake ninja-build pkg-config git
qt6-base-dev qt6-tools-dev qt6-l10n-tools qt6-translations-l10n qt6-serialport-dev qt6-image-formats-plugins libgl-dev
fonts-dejavu-core xvfb xauth poppler-utils
avrdude simavr gcc-avr avr-libc
googletest libgtest-dev libgmock-dev libbenchmark-dev
clang libclang-rt-14-dev
imagemagick netpbm
libpng-dev libjpeg62-turbo-dev libgif-dev
libcli11-dev
libcanberra-dev sound-theme-freedesktop
python3 util-linux groff-base
dpkg-dev file lintian desktop-file-utils appstream shared-mime-info libglib2.0-bin
"

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done

if [ -z "$missing" ]; then
    echo "setup: all packages present"
    exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
    SUDO=""
else
    SUDO="sudo"
fi

echo "setup: installing$missing"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
# shellcheck disable=SC2086
$SUDO apt-get install -y -q $missing
