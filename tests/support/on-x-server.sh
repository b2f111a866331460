#!/usr/bin/env bash
# Runs a command on a private X server with a window manager, as on a desktop: Xvfb picks a free
# display itself (several runs side by side never collide), openbox manages the windows, and the
# program draws and reads input through the X server (QT_QPA_PLATFORM=xcb). Both servers stop
# when the command ends; its exit status is the script's.
#   on-x-server.sh COMMAND [ARGS...]
set -euo pipefail
work="$(mktemp -d)"
xvfb_pid=""
wm_pid=""
cleanup() {
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null && wait "$wm_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
display=""
read -r display <"$work/display" || true
if [ -z "$display" ]; then
  echo "on-x-server: Xvfb did not start:" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi
export DISPLAY=":$display"

# A configuration of its own, so that no user's openbox settings change the window manager.
XDG_CONFIG_HOME="$work" openbox --sm-disable --startup "touch $work/wm-ready" >"$work/wm.log" 2>&1 &
wm_pid=$!
for _ in $(seq 1 400); do
  [ -e "$work/wm-ready" ] && break
  kill -0 "$wm_pid" 2>/dev/null || break
  sleep 0.05
done
if [ ! -e "$work/wm-ready" ]; then
  echo "on-x-server: openbox did not start:" >&2
  cat "$work/wm.log" >&2
  exit 1
fi

export QT_QPA_PLATFORM=xcb
# libxkbcommon-x11 reads the server's keyboard map with strndup on counted strings, which
# AddressSanitizer's strict string checks take for an overflow; the other checks stay.
if [ -n "${ASAN_OPTIONS:-}" ]; then
  export ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0"
fi
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"
"$@"
