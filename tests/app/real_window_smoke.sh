#!/usr/bin/env bash
# Real-window smoke test: runs the app under Xvfb with a temporary HOME and checks that
#  - a top-level window titled "Tarvolen" exists,
#  - the page rendered dark (screen colours of the sidebar and the page background),
#  - the Week view shows a heading computed by core.wasm (read through the page's
#    remote-debugging port, opened for this test only),
#  - a second start on the same data folder ends at once and leaves the first running,
#  - the data directory holds tarvolen.sqlite3 at schema version 10,
#  - Settings' "Import activity files" button (card "Activities from files") opens
#    the native file dialog, a second top-level window;
# then closes it, stores the theme "light" in that database and starts it again: the
# light page proves that the setting travelled through the bridge to the page.
# Usage: real_window_smoke.sh path/to/tarvolen
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
app=$(realpath "$1")

if [ -z "${SMOKE_INNER:-}" ]; then
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  mkdir -p "$work/home"
  # Root cannot start Chromium's sandbox, and there is no GPU under Xvfb.
  debug_port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
  env -u XDG_DATA_HOME HOME="$work/home" SMOKE_INNER=1 SMOKE_WORK="$work" SMOKE_DEBUG_PORT="$debug_port" \
    QTWEBENGINE_REMOTE_DEBUGGING="127.0.0.1:$debug_port" \
    QTWEBENGINE_DISABLE_SANDBOX=1 QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu \
    xvfb-run -a -s "-screen 0 1280x820x24" bash "$0" "$app"
  exit $?
fi

log="$SMOKE_WORK/app.log"
pid=""
stop_app() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  fi
  pid=""
}
trap stop_app EXIT

fail() {
  echo "FAIL: $*"
  echo "---- app output"; cat "$log"
  exit 1
}

# Starts the app and waits (polling a bounded number of times; the limit only guards
# against a hang) until its window exists and the page shows the given theme.
start_and_expect() {
  local theme=$1
  "$app" >"$log" 2>&1 &
  pid=$!
  local found=""
  for _ in $(seq 1 120); do
    kill -0 "$pid" 2>/dev/null || fail "the app exited early"
    if xwininfo -root -tree 2>/dev/null | grep -q '"Tarvolen"'; then found=1; break; fi
    sleep 0.5
  done
  [ -n "$found" ] || fail "no window titled Tarvolen"
  echo "ok: window titled Tarvolen"

  local shot="$SMOKE_WORK/screen.xwd" rendered=""
  for _ in $(seq 1 120); do
    kill -0 "$pid" 2>/dev/null || fail "the app exited while loading its page"
    xwd -root -silent >"$shot"
    if python3 "$here/screen_colours.py" "$shot" "$theme" ${SMOKE_SCREENSHOT:+--png "$SMOKE_SCREENSHOT.$theme.png"}; then
      rendered=1
      break
    fi
    sleep 0.5
  done
  [ -n "$rendered" ] || fail "the page did not render in the $theme theme"
  echo "ok: page rendered in the $theme theme"
}

start_and_expect dark

# A second start on the same data folder shows the running window and ends; the first
# keeps running.
second_log="$SMOKE_WORK/second.log"
"$app" >"$second_log" 2>&1 &
second=$!
for _ in $(seq 1 60); do kill -0 "$second" 2>/dev/null || break; sleep 0.5; done
if kill -0 "$second" 2>/dev/null; then kill "$second"; fail "a second start on the same folder kept running"; fi
second_rc=0; wait "$second" || second_rc=$?
[ "$second_rc" = 0 ] || fail "the second start ended with $second_rc: $(cat "$second_log")"
grep -q "already running" "$second_log" || fail "the second start did not say why it ended: $(cat "$second_log")"
kill -0 "$pid" 2>/dev/null || fail "the first app ended when a second one started"
echo "ok: a second start brought the running window forward and ended"

# Node 20 needs the flag for its WebSocket client; later versions accept it.
probe=$(node --experimental-websocket --no-warnings "$here/page_probe.mjs" "$SMOKE_DEBUG_PORT") \
  || fail "the Week view did not show a core-computed heading: $probe"
echo "ok: core.wasm answered in the page: $probe"

db="$HOME/.local/share/app.tarvolen.desktop/tarvolen.sqlite3"
[ -f "$db" ] || fail "no database at $db"
version=$(sqlite3 "$db" 'PRAGMA user_version')
[ "$version" = "10" ] || fail "schema version $version, expected 10"
echo "ok: database at schema version 10"

# Under Xvfb the dialog is Qt's own window: count the top-level windows before and after.
windows_before=$(xwininfo -root -children 2>/dev/null | grep -c '^ *0x' || true)
pressed=$(node --experimental-websocket --no-warnings "$here/settings_probe.mjs" "$SMOKE_DEBUG_PORT") \
  || fail "Settings did not offer Import activity files: $pressed"
dialog=""
for _ in $(seq 1 40); do
  kill -0 "$pid" 2>/dev/null || fail "the app exited when asked for a file dialog"
  windows_now=$(xwininfo -root -children 2>/dev/null | grep -c '^ *0x' || true)
  if [ "$windows_now" -gt "$windows_before" ]; then dialog=1; break; fi
  sleep 0.5
done
[ -n "$dialog" ] || fail "Import activity files opened no file dialog"
echo "ok: Import activity files opened the native file dialog"

stop_app
sqlite3 "$db" "INSERT INTO setting (key, value) VALUES ('theme', 'light')"
start_and_expect light
stop_app
echo "smoke test passed"
