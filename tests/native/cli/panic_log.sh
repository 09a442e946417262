#!/usr/bin/env bash
# Game runs that cannot start (no display, a bad argument, a first instance
# that never answers, no private folder) abort, leave exactly one panic entry
# with the time 0 in a private folder (mode 0600, never through a link) and
# say on standard error, in one line, why and where the report is.
# usage: panic_log.sh EXE
set -u
exe=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
fail=0
# A uid that is nobody on this machine, for what another user plants (root
# only, as CI runs).
other=4242

# run NAME [ARG...]: the game in $scratch with its own HOME, runtime folder
# and TMPDIR (each made by the case) and no display.
run() {
  # In a subshell whose own messages are dropped: the shell's "Aborted" line
  # is not the game's.
  (
    env -u DISPLAY -u WAYLAND_DISPLAY HOME="$scratch/home" TMPDIR="$scratch/tmp" XDG_RUNTIME_DIR="$scratch/run" \
      XDG_CACHE_HOME="$scratch/home/cache" XDG_DATA_HOME="$scratch/home/data" XDG_CONFIG_HOME="$scratch/home/config" \
      DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent NO_AT_BRIDGE=1 \
      timeout 60 "$exe" "$@" >"$scratch/stdout" 2>"$scratch/stderr"
    echo $? >"$scratch/status"
  ) 2>/dev/null
  status=$(cat "$scratch/status")
  rm "$scratch/status"
}

bad() { echo "$case: $*"; fail=1; case_failed=1; }

# expect LOG MESSAGE_RE: status 134 (SIGABRT), nothing on stdout, the one
# entry in LOG (0600, a regular file), and the one stderr line naming LOG.
expect() {
  local log=$1 message=$2
  [ "$status" = 134 ] || bad "exit status $status, expected 134 (abort)"
  [ -s "$scratch/stdout" ] && bad "unexpected output: $(cat "$scratch/stdout")"
  local entry="^\[0\] panicked at [^ ]*\.cpp:[0-9]+:[0-9]+: \| $message\$"
  if [ -L "$log" ] || [ ! -f "$log" ]; then
    bad "no panic log at $log"
  else
    [ "$(stat -c %a "$log")" = 600 ] || bad "panic log mode $(stat -c %a "$log"), expected 600"
    if [ "$(wc -l <"$log")" != 1 ] || ! grep -Eq "$entry" "$log" || [ "$(tail -c 1 "$log" | od -An -c | tr -d ' ')" != '\n' ]; then
      bad "panic log $(printf %q "$(cat "$log")") does not match $entry"
    fi
  fi
  local line="^glimmora: panic: $message \(at [^ ]*\.cpp:[0-9]+:[0-9]+; report in ${log//./\\.}\)\$"
  if [ "$(wc -l <"$scratch/stderr")" != 1 ] || ! grep -Eq "$line" "$scratch/stderr"; then
    bad "standard error $(printf %q "$(cat "$scratch/stderr")") does not match $line"
  fi
}

fresh() {
  case=$1
  case_failed=0
  scratch=$(mktemp -d)
  mkdir -p "$scratch/home" "$scratch/tmp" "$scratch/run"
  chmod 700 "$scratch/tmp" "$scratch/run"
}

finish() {
  [ $case_failed = 0 ] || cat "$scratch/stderr"
  rm -rf "$scratch"
}

# Each case: a fresh scratch, what stands there, the run, what it must leave.
fresh "no display"
run
expect "$scratch/tmp/glimmora-panic.log" "error while building the application: cannot open display"
left=$(find "$scratch/tmp" "$scratch/home" -mindepth 1 ! -path "$scratch/tmp/glimmora-panic.log")
[ -n "$left" ] && bad "left files behind: $left"
finish

fresh "a planted link in TMPDIR"
echo KEEP >"$scratch/victim"
ln -s "$scratch/victim" "$scratch/tmp/glimmora-panic.log"
run
expect "$scratch/tmp/glimmora-panic.log" "error while building the application: cannot open display"
[ "$(cat "$scratch/victim")" = KEEP ] || bad "written through the link"
finish

# A shared TMPDIR (like /tmp) gets no report under a fixed name: the
# runtime folder does. Another user has planted the name there first.
fresh "a shared TMPDIR"
chmod 1777 "$scratch/tmp"
echo KEEP >"$scratch/victim"
if [ "$(id -u)" = 0 ]; then
  chmod 755 "$scratch"
  setpriv --reuid=$other --regid=$other --clear-groups ln -s "$scratch/victim" "$scratch/tmp/glimmora-panic.log"
else
  ln -s "$scratch/victim" "$scratch/tmp/glimmora-panic.log"
fi
run
expect "$scratch/run/glimmora-panic.log" "error while building the application: cannot open display"
[ "$(cat "$scratch/victim")" = KEEP ] || bad "written through another user's link"
[ -L "$scratch/tmp/glimmora-panic.log" ] || bad "the other user's name was replaced"
finish

fresh "a non-UTF-8 argument"
run --ok $'\xff'
expect "$scratch/tmp/glimmora-panic.log" "command-line argument 2 is not valid UTF-8"
finish

# No private folder for the single-instance guard: the runtime folder is
# open to others and both fallbacks are taken by files.
fresh "no private runtime folder"
chmod 1777 "$scratch/run"
mkdir -p "$scratch/home/cache"
touch "$scratch/tmp/glimmora-$(id -u)" "$scratch/home/cache/glimmora-$(id -u)"
run
expect "$scratch/tmp/glimmora-panic.log" "error while building the application: single-instance guard: no private runtime folder: .*"
grep -q "$scratch/run is open to other users; $scratch/tmp/glimmora-$(id -u) is not a folder; $scratch/home/cache/glimmora-$(id -u) is not a folder" \
  "$scratch/stderr" || bad "the line does not name each folder passed over"
finish

# A first instance that holds the lock and the socket but never answers.
fresh "a first instance that hangs"
python3 "$here/silent_instance.py" "$scratch/run/com.glimmora.desktop" &
holder=$!
for _ in $(seq 100); do [ -S "$scratch/run/com.glimmora.desktop.sock" ] && break; sleep 0.05; done
run
kill "$holder" 2>/dev/null
wait "$holder" 2>/dev/null
expect "$scratch/tmp/glimmora-panic.log" \
  "error while building the application: single-instance guard: another instance is running: the running instance did not answer within 5 s"
finish

exit $fail
