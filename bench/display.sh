# shellcheck shell=bash
# Sourced by the bench's scripts: start_display starts Xvfb on a display of its own and exports
# DISPLAY; the caller stops the server, whose process id is in xvfb_pid.
# On a display number asked for, so that Xvfb takes the display's lock file: the desktops'
# XWayland servers that tests start beside the bench choose their numbers by those files, and an
# Xvfb without one (as -displayfd starts it) now and then lost its clients to them, a program
# then never mapping its window. Where the number is taken Xvfb ends at once and the next is
# tried; it is ours once the lock names it and it answers.
start_display() { # start_display LOG
  local number=$((500 + $$ % 400)) deadline
  for _ in $(seq 20); do
    Xvfb ":$number" -screen 0 1280x1024x24 -nolisten tcp 2>"$1" &
    xvfb_pid=$!
    deadline=$((SECONDS + 30))
    while [ $SECONDS -lt $deadline ] && kill -0 "$xvfb_pid" 2>/dev/null; do
      if [ "$(tr -d ' \n' 2>/dev/null <"/tmp/.X$number-lock")" = "$xvfb_pid" ] &&
        timeout 5 xwininfo -display ":$number" -root >/dev/null 2>&1; then
        export DISPLAY=:$number
        return 0
      fi
      sleep 0.05
    done
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    number=$((number + 1))
  done
  cat "$1" >&2
  echo "bench: Xvfb did not start" >&2
  return 1
}
