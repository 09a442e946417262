#!/usr/bin/env bash
# Runs the executable with a standard output whose reader is already gone
# (a write gets EPIPE and, unless ignored, SIGPIPE) and checks the status.
# usage: closed_stdout.sh EXE STATUS ARGS...
set -u
exe=$1 want_status=$2
shift 2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/home" "$scratch/tmp"
status=$(env -u DISPLAY -u WAYLAND_DISPLAY HOME="$scratch/home" TMPDIR="$scratch/tmp" python3 - "$exe" "$@" <<'PY'
import os, subprocess, sys
read_end, write_end = os.pipe()
os.close(read_end)
# restore_signals puts SIGPIPE back to its default in the child.
child = subprocess.run(sys.argv[1:], stdout=write_end, stderr=subprocess.DEVNULL, timeout=60)
print(child.returncode)
PY
)
left=$(find "$scratch/tmp" "$scratch/home" -mindepth 1)
fail=0
if [ "$status" != "$want_status" ]; then echo "exit status $status, expected $want_status"; fail=1; fi
if [ -n "$left" ]; then echo "left files behind: $left"; fail=1; fi
exit $fail
