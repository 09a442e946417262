#!/usr/bin/env bash
# `cmake --install` into a temporary prefix (with a blank in its path) gives
# the tree of a desktop program: the executable in bin/, a desktop entry that
# desktop-file-validate accepts, whose Exec names the installed executable
# and whose icon is a name, and the icon at each size in the hicolor theme.
# With DESTDIR the files go under it while the entry still names the prefix.
# The installed executable runs from there: no run path into the build.
# usage: install_tree.sh CMAKE BUILD_DIR
set -u
cmake=$1
build=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail=0
say() { echo "$*"; fail=1; }
id=com.glimmora.desktop

check_tree() {  # root prefix
  local root=$1 prefix=$2 entry="$1/share/applications/$id.desktop"
  [ -x "$root/bin/glimmora" ] || say "no executable in $root/bin"
  [ -n "$(find "$root" -path '*/lib*/glimmora/libglimmora-presenter.so' -type f)" ] || say "no presenter in $root/lib"
  if [ ! -f "$entry" ]; then say "no desktop entry $entry"; return; fi
  local out
  out=$(desktop-file-validate "$entry" 2>&1) || say "desktop-file-validate failed: $out"
  [ -z "$out" ] || say "desktop-file-validate says: $out"
  grep -qxF "Exec=\"$prefix/bin/glimmora\"" "$entry" || say "Exec does not name $prefix/bin/glimmora: $(grep ^Exec= "$entry")"
  grep -qxF "Icon=$id" "$entry" || say "Icon is not the name $id: $(grep ^Icon= "$entry")"
  for size in 16 24 32 48 64 128 256; do
    local icon="$root/share/icons/hicolor/${size}x${size}/apps/$id.png"
    if [ ! -f "$icon" ]; then say "no icon $icon"; continue; fi
    local got
    got=$(identify -format '%wx%h' "$icon" 2>&1)
    [ "$got" = "${size}x${size}" ] || say "$icon is $got"
  done
}

prefix="$scratch/my games"
"$cmake" --install "$build" --prefix "$prefix" >"$scratch/install.log" 2>&1 || say "install failed: $(cat "$scratch/install.log")"
check_tree "$prefix" "$prefix"
if readelf -d "$prefix/bin/glimmora" | grep -Eq 'R(UN)?PATH'; then
  say "the installed executable has a run path: $(readelf -d "$prefix/bin/glimmora" | grep -E 'R(UN)?PATH')"
fi
# Every installed file is in the manifest (an uninstall removes them all).
manifest="$build/install_manifest.txt"
grep -qxF "$prefix/share/applications/$id.desktop" "$manifest" || say "the desktop entry is not in $manifest"

# Staged: files under DESTDIR, the entry naming the final prefix.
DESTDIR="$scratch/stage" "$cmake" --install "$build" --prefix /opt/glimmora >"$scratch/stage.log" 2>&1 ||
  say "staged install failed: $(cat "$scratch/stage.log")"
check_tree "$scratch/stage/opt/glimmora" /opt/glimmora

# The installed executable runs from its prefix, from another folder.
mkdir -p "$scratch/tmp"
line=$(cd "$scratch" && TMPDIR="$scratch/tmp" "$prefix/bin/glimmora" --self-test-log-policy)
[ "$line" = "LOG POLICY GREEN (33/33)" ] || say "the installed executable's self test said: $line"
exit $fail
