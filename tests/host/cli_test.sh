#!/usr/bin/env bash
# The tarvolen-host CLI as a person uses it: fresh data directory, a settings
# round trip, errors on stdout with exit code 1, and start-up failure.
# Usage: cli_test.sh path/to/tarvolen-host
set -u
cli=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

expect() {  # expect <name> <wanted exit code> <wanted output> <command...>
  local name=$1 code=$2 wanted=$3; shift 3
  local out rc
  out=$("$@" 2>&1); rc=$?
  if [ "$rc" != "$code" ] || [ "$out" != "$wanted" ]; then
    echo "FAIL $name: exit $rc, output: $out (wanted exit $code, output: $wanted)"
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}

d="$work/new/data"
expect "fresh directory has no settings" 0 '{}' "$cli" --data-dir "$d" get_settings '{}'
expect "arguments default to {}" 0 '{}' "$cli" --data-dir "$d" get_settings
expect "set a setting" 0 'null' "$cli" --data-dir "$d" set_setting '{"key":"theme","value":"light"}'
expect "it persists" 0 '{"theme":"light"}' "$cli" --data-dir "$d" get_settings '{}'
expect "missing key" 1 'command set_setting missing required key value' \
  "$cli" --data-dir "$d" set_setting '{"key":"theme"}'
expect "unknown command" 1 'unknown command nope' "$cli" --data-dir "$d" nope '{}'
expect "reset" 0 'null' "$cli" --data-dir "$d" reset_all_data '{}'
# The parser stops inside the two-byte "é"; the broken byte is printed as U+FFFD.
expect "error text is UTF-8" 1 \
  "metrics are not JSON: [json.exception.parse_error.101] parse error at line 1, column 1: syntax error while parsing value - invalid literal; last read: '$(printf '\xef\xbf\xbd')'" \
  "$cli" --data-dir "$d" save_activity_metrics '{"activityId":"a","version":1,"json":"é"}'
expect "reset emptied settings" 0 '{}' "$cli" --data-dir "$d" get_settings '{}'

: > "$work/file"
out=$("$cli" --data-dir "$work/file" get_settings '{}' 2>&1); rc=$?
case "$out" in
  *"could not be created"*) [ "$rc" = 1 ] && echo "ok   data directory blocked by a file" ;;
  *) echo "FAIL data directory blocked by a file: exit $rc, output: $out"; failures=$((failures + 1)) ;;
esac
# Only the mock-Garmin test build reads a Garmin address from its environment.
if grep -q TARVOLEN_TEST_GARMIN "$cli"; then
  echo "FAIL the normal build knows the mock Garmin variables"; failures=$((failures + 1))
else
  echo "ok   the Garmin address is the compiled-in one"
fi
expect "usage" 2 "usage: tarvolen-host --data-dir DIR <command> ['<json args>']" "$cli" get_settings

if [ "$failures" -ne 0 ]; then
  echo "$failures CLI check(s) failed"
  exit 1
fi
