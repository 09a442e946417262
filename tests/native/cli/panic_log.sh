#!/usr/bin/env bash
# A game run that cannot open its display (DISPLAY unset, private HOME,
# runtime folder and TMPDIR) must abort and leave exactly one panic entry
# with the time 0 in its TMPDIR.
# usage: panic_log.sh EXE
set -u
exe=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/home" "$scratch/tmp" "$scratch/run"
chmod 700 "$scratch/run"
env -u DISPLAY -u WAYLAND_DISPLAY HOME="$scratch/home" TMPDIR="$scratch/tmp" XDG_RUNTIME_DIR="$scratch/run" \
  XDG_DATA_HOME="$scratch/home/data" XDG_CONFIG_HOME="$scratch/home/config" \
  DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent NO_AT_BRIDGE=1 \
  timeout 60 "$exe" >"$scratch/stdout" 2>"$scratch/stderr"
status=$?
fail=0
# 134: ended by SIGABRT.
if [ "$status" != 134 ]; then echo "exit status $status, expected 134 (abort)"; fail=1; fi
log="$scratch/tmp/glimmora-panic.log"
want='^\[0\] panicked at [^ ]*run_app\.cpp:[0-9]+:[0-9]+: \| error while building the application: cannot open display$'
if [ ! -f "$log" ]; then
  echo "no panic log in TMPDIR"; fail=1
else
  lines=$(wc -l <"$log")
  if [ "$lines" != 1 ] || ! grep -Eq "$want" "$log" || [ "$(tail -c 1 "$log" | od -An -c | tr -d ' ')" != '\n' ]; then
    printf 'panic log %q does not match %s\n' "$(cat "$log")" "$want"; fail=1
  fi
fi
if [ -s "$scratch/stdout" ]; then echo "unexpected output: $(cat "$scratch/stdout")"; fail=1; fi
left=$(find "$scratch/tmp" "$scratch/home" -mindepth 1 ! -path "$log")
if [ -n "$left" ]; then echo "left files behind: $left"; fail=1; fi
[ $fail = 0 ] || { cat "$scratch/stderr"; exit 1; }
