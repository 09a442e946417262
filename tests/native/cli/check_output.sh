#!/usr/bin/env bash
# Runs the executable with the given arguments, no display and private
# folders, and checks its exact standard output and exit status.
# usage: check_output.sh [--tmpdir-file] [--unshare-net] EXE STATUS EXPECTED_STDOUT ARGS...
#   --tmpdir-file  TMPDIR names a regular file instead of a folder
#   --unshare-net  run in a network namespace of its own (only a loopback
#                  interface, down); exits 77 (skipped) where that is not allowed
set -u
tmpdir_file=0 wrap=()
while :; do
  case ${1-} in
    --tmpdir-file) tmpdir_file=1; shift ;;
    --unshare-net)
      if ! unshare -n true 2>/dev/null; then echo "unshare -n is not allowed here: skipped"; exit 77; fi
      wrap=(unshare -n); shift ;;
    *) break ;;
  esac
done
exe=$1 want_status=$2
want_out=$(printf "%bx" "$3"); want_out=${want_out%x}  # "\n" in EXPECTED is a line feed
shift 3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/home" "$scratch/tmp" "$scratch/run"
chmod 700 "$scratch/run"
out="$scratch/stdout"
tmpdir="$scratch/tmp"
if [ $tmpdir_file = 1 ]; then tmpdir="$scratch/tmp-file"; printf 'FILE' >"$tmpdir"; fi
"${wrap[@]}" env -u DISPLAY -u WAYLAND_DISPLAY HOME="$scratch/home" TMPDIR="$tmpdir" XDG_RUNTIME_DIR="$scratch/run" \
  XDG_DATA_HOME="$scratch/home/data" XDG_CONFIG_HOME="$scratch/home/config" \
  timeout 60 "$exe" "$@" >"$out" 2>"$scratch/stderr"
status=$?
got=$(cat "$out"; printf x)
got=${got%x}
fail=0
if [ "$status" != "$want_status" ]; then echo "exit status $status, expected $want_status"; fail=1; fi
if [ "$got" != "$want_out" ]; then printf 'stdout %q, expected %q\n' "$got" "$want_out"; fail=1; fi
left=$(find "$scratch/tmp" "$scratch/home" -mindepth 1)
if [ $tmpdir_file = 1 ] && [ "$(cat "$tmpdir")" != FILE ]; then left="$left $tmpdir changed"; fi
if [ -n "$left" ]; then echo "left files behind: $left"; fail=1; fi
[ $fail = 0 ] || { cat "$scratch/stderr"; exit 1; }
