#!/bin/sh
# Brings the translation files (resources/translations/LpUtil<Lang>.ts) up
# to date with the texts of the forms and the numbered strings, keeping
# every translation already made. Run it after changing a form or a string;
# then translate what it reports as unfinished (Qt Linguist, or any editor)
# and commit the .ts files. The build turns them into the packages.
set -eu
cd "$(dirname "$0")/.."
lupdate=${LUPDATE:-/usr/lib/qt6/bin/lupdate}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The numbered strings become calls lupdate understands, one per string,
# with the string's number as its disambiguation. File-type patterns such
# as "*.PAT" are not words and stay out.
python3 - LpUtil/strings_en.cpp "$work/strings.cpp" <<'PY'
import re, sys
src, out = sys.argv[1], sys.argv[2]
text = open(src, encoding='utf-8').read()
rows = re.findall(r'\{(\d+),\s*((?:"(?:[^"\\]|\\.)*"\s*)+)\}', text)
with open(out, 'w', encoding='utf-8') as f:
    for num, lits in rows:
        value = ''.join(re.findall(r'"((?:[^"\\]|\\.)*)"', lits))
        if value.startswith('*.'):
            continue
        f.write(f'QT_TRANSLATE_NOOP3("Strings", "{value}", "{num}");\n')
PY

for pair in Nl:nl Fr:fr Ge:de Fi:fi; do
  pkg=${pair%%:*}
  lang=${pair#*:}
  "$lupdate" -silent -no-obsolete -locations none -source-language en -target-language "$lang" \
    -tr-function-alias QT_TRANSLATE_NOOP+=LP_TRANSLATE_NOOP \
    resources/forms resources/program/forms LpUtil/gui LpUtil/box/firmware_update.cpp LpUtil/box/calibrate.h "$work/strings.cpp" \
    -ts "resources/translations/LpUtil$pkg.ts"
  left=$(grep -c 'type="unfinished"' "resources/translations/LpUtil$pkg.ts" || true)
  echo "LpUtil$pkg.ts: $left unfinished"
done
