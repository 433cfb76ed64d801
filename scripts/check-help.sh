#!/bin/sh
# Checks the help pages in resources/help (or in the folder given as the
# first argument) for faults a reader would meet:
#   - a page is missing, or its lang attribute is wrong;
#   - a page is not valid UTF-8 or does not declare it;
#   - an id is used twice in a page, or a page lacks an id of the English
#     page (or has one the English page lacks), so links between languages
#     would break;
#   - an in-page link (href="#...") points to no id of that page;
#   - a link to another help page points to a file that does not exist;
#   - headings skip a level, or a page has not exactly one h1;
#   - a page loads a script or anything from outside.
# POSIX sh with grep and sed only. Exit status 0 when all is well, 1 on any
# fault (each fault is printed), 2 when the folder cannot be read.

# Byte-wise matching everywhere, so that damaged bytes cannot hide a match;
# only the UTF-8 check below switches to a UTF-8 locale.
LC_ALL=C
export LC_ALL

case $0 in
  */*) here=${0%/*} ;;
  *) here=. ;;
esac
dir=${1:-$here/../resources/help}
if [ ! -d "$dir" ]; then
  echo "check-help: no folder $dir" >&2
  exit 2
fi

# The UTF-8 check needs the C.UTF-8 locale; without it grep would accept
# any bytes, so say that the check is skipped rather than pass silently.
utf8=yes
if [ -z "$(printf 'a\377\n' | LC_ALL=C.UTF-8 grep -axv '.*')" ]; then
  utf8=no
  echo "check-help: no C.UTF-8 locale here; the UTF-8 check is skipped" >&2
fi

faults=0
fault() {
  echo "check-help: $*" >&2
  faults=$((faults + 1))
}

# The values of every attribute NAME="..." in file $2 that start with the
# prefix $3 (may be empty), one per line, prefix removed. Several on one line
# are all found: each occurrence is first put on a line of its own.
attrs() {
  sed "s/ $1=\"$3/\\
@@A@@/g" "$2" | sed -n 's/^@@A@@\([^"]*\)".*/\1/p'
}

# Heading levels in order of appearance, one digit per line.
headings() {
  sed 's/<[hH]\([1-6]\)[ >]/\
@@H@@\1\
/g' "$1" | sed -n 's/^@@H@@\([1-6]\)$/\1/p'
}

en=$dir/VTKnitEn.html
pages="VTKnitEn.html:en VTKnitNl.html:nl VTKnitFr.html:fr VTKnitGe.html:de VTKnitFi.html:fi"

for entry in $pages; do
  name=${entry%%:*}
  lang=${entry#*:}
  page=$dir/$name
  if [ ! -f "$page" ]; then
    fault "$name: missing"
    continue
  fi

  grep -q "<html lang=\"$lang\"" "$page" || fault "$name: <html> has no lang=\"$lang\""
  grep -qi '<meta charset="utf-8">' "$page" || fault "$name: no <meta charset=\"utf-8\">"
  if [ "$utf8" = yes ]; then
    bad=$(LC_ALL=C.UTF-8 grep -naxv '.*' "$page" | sed 's/:.*//')
    for line in $bad; do
      fault "$name:$line: not valid UTF-8"
    done
  fi

  # Nothing from outside, no scripts.
  grep -qi '<script' "$page" && fault "$name: contains a script"
  grep -qi '<link[ >]' "$page" && fault "$name: loads a <link> resource"
  grep -qiE '(src|href|action)="(https?:)?//' "$page" && fault "$name: refers to an outside address"
  grep -qi 'src="[^#]' "$page" && fault "$name: loads an image or other file"

  ids=$(attrs id "$page" "")
  seen=" "
  for id in $ids; do
    case $seen in *" $id "*) continue ;; esac
    seen="$seen$id "
    n=$(attrs id "$page" "" | grep -cxF "$id")
    [ "$n" -gt 1 ] && fault "$name: id \"$id\" is used $n times"
  done

  # Same ids as the English page, both ways.
  if [ "$page" != "$en" ] && [ -f "$en" ]; then
    for id in $(attrs id "$en" ""); do
      attrs id "$page" "" | grep -qxF "$id" || fault "$name: lacks id \"$id\" of the English page"
    done
    for id in $ids; do
      attrs id "$en" "" | grep -qxF "$id" || fault "$name: id \"$id\" is not in the English page"
    done
  fi

  # In-page links.
  for target in $(attrs href "$page" "#"); do
    if [ -z "$target" ]; then
      fault "$name: empty link href=\"#\""
    elif ! attrs id "$page" "" | grep -qxF "$target"; then
      fault "$name: link to #$target, which is no id of the page"
    fi
  done

  # Links to the other help pages (relative file names, optionally with #id).
  for target in $(attrs href "$page" "VTKnit"); do
    file=VTKnit${target%%#*}
    if [ ! -f "$dir/$file" ]; then
      fault "$name: link to $file, which does not exist"
    else
      case $target in
        *'#'*)
          frag=${target#*#}
          attrs id "$dir/$file" "" | grep -qxF "$frag" || fault "$name: link to $file#$frag, which is no id there"
          ;;
      esac
    fi
  done

  # Heading order: one h1 first, and never more than one level deeper.
  prev=0
  h1=0
  for level in $(headings "$page"); do
    [ "$level" -eq 1 ] && h1=$((h1 + 1))
    if [ "$level" -gt $((prev + 1)) ]; then
      fault "$name: heading h$level follows h$prev"
    fi
    prev=$level
  done
  [ "$h1" -eq 1 ] || fault "$name: $h1 h1 headings (must be exactly 1)"
done

if [ "$faults" -gt 0 ]; then
  echo "check-help: $faults fault(s)" >&2
  exit 1
fi
echo "check-help: all help pages are sound"
exit 0
