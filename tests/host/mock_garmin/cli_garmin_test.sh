#!/usr/bin/env bash
# tarvolen-host's mock-Garmin build against the stand-alone mock Garmin server,
# as a person runs it from the shell: the key, the status, two syncs, the file
# status and download, and the file commands. No output may hold the key or
# the access token.
# Usage: cli_garmin_test.sh tarvolen-host-mockgarmin tarvolen-mock-garmin scenario.json
set -u
cli=$1
mock=$2
scenario=$3
work=$(mktemp -d)
key=pk-mock-7Hq2-personal      # the scenario's acceptedKey
token=tok-5f1e-secret-access   # the token the mock hands out
failures=0

"$mock" "$scenario" > "$work/mock.out" &
mock_pid=$!
trap 'kill "$mock_pid" 2>/dev/null; wait "$mock_pid" 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 300); do [ -s "$work/mock.out" ] && break; sleep 0.1; done
read -r base ca < "$work/mock.out"
if [ -z "${ca:-}" ]; then echo "FAIL the mock Garmin server did not start"; exit 1; fi
export TARVOLEN_TEST_GARMIN_URL=$base TARVOLEN_TEST_GARMIN_CA=$ca
# No legacy key under this home.
export HOME=$work/home
mkdir -p "$HOME"
d=$work/data

expect() {  # expect <name> <wanted exit code> <wanted output> <command...>
  local name=$1 code=$2 wanted=$3; shift 3
  local out rc
  out=$("$@" 2>&1); rc=$?
  printf '%s\n' "$out" >> "$work/all-output"
  if [ "$rc" != "$code" ] || [ "$out" != "$wanted" ]; then
    echo "FAIL $name: exit $rc, output: $out (wanted exit $code, output: $wanted)"
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}
check() {  # check <name> <condition...>
  local name=$1; shift
  if "$@"; then echo "ok   $name"; else echo "FAIL $name"; failures=$((failures + 1)); fi
}
host() { "$cli" --data-dir "$d" "$@"; }
today='"today":"2026-03-17"'

expect "status without a key" 0 '{"hasKey":false,"keySource":null,"lastSync":null,"syncOnStart":true}' \
  host garmin_status
expect "sync without a key" 1 'No Garmin key yet: add it in Settings.' host garmin_sync "{\"full\":false,$today}"
expect "a wrong key is refused" 1 \
  'Garmin refused the key: it is incorrect, expired or revoked. Create a new one in Garmin Connect → Settings → Personal API token.' \
  host garmin_set_key '{"key":"pk-wrong"}'
check "a refused key is not stored" test ! -e "$d/garmin_key"
expect "the key is checked and stored" 0 'null' host garmin_set_key "{\"key\":\"  $key\\n\"}"
check "the key file holds the trimmed key only" test "$(cat "$d/garmin_key")" = "$key"
check "the key file is private" test "$(stat -c %a "$d/garmin_key")" = 600
expect "status with the key" 0 '{"hasKey":true,"keySource":"settings","lastSync":null,"syncOnStart":true}' \
  host garmin_status
expect "no files wanted before a sync" 0 '{"have":0,"total":0,"unavailable":0}' host garmin_files_status "{$today}"

expect "first sync" 0 \
  '{"fetched":4,"inserted":4,"updated":0,"stravaMerged":0,"totalInDb":4,"newest":"2026-03-13T08:05:00","healthDays":2,"healthError":null}' \
  host garmin_sync "{\"full\":false,$today}"
expect "the sync is remembered" 0 '{"hasKey":true,"keySource":"settings","lastSync":"2026-03-17","syncOnStart":true}' \
  host garmin_status
# The run, the indoor ride and the commute ride want files; the swim does not.
expect "three files wanted" 0 '{"have":0,"total":3,"unavailable":0}' host garmin_files_status "{$today}"
expect "download: one file, one 404, one failure" 0 \
  '{"downloaded":1,"remaining":1,"failed":["garmin:20123456792: Garmin answered HTTP 500 Internal Server Error for /download-service/files/activity/20123456792"],"unavailable":1,"rateLimited":false}' \
  host garmin_fetch_files "{$today,\"max\":25}"
expect "two of three files settled" 0 '{"have":2,"total":3,"unavailable":1}' host garmin_files_status "{$today}"
expect "only the FIT file is listed" 0 '["garmin:20123456789"]' host list_activity_file_ids
expect "the FIT file taken out of the ZIP" 0 '"DhBUCAAAAAAuRklUAAAAAA=="' \
  host read_activity_file '{"id":"garmin:20123456789"}'
expect "a 404 leaves no file to read" 1 'No file for garmin:20123456790 yet' \
  host read_activity_file '{"id":"garmin:20123456790"}'
expect "the next fetch tries only the failed one" 0 \
  '{"downloaded":0,"remaining":1,"failed":["garmin:20123456792: Garmin answered HTTP 500 Internal Server Error for /download-service/files/activity/20123456792"],"unavailable":0,"rateLimited":false}' \
  host garmin_fetch_files "{$today,\"max\":25}"
expect "second sync updates the same rows" 0 \
  '{"fetched":4,"inserted":0,"updated":4,"stravaMerged":0,"totalInDb":4,"newest":"2026-03-13T08:05:00","healthDays":2,"healthError":null}' \
  host garmin_sync "{\"full\":false,$today}"
expect "invalid date" 1 "invalid date '2026-02-30'" host garmin_sync '{"full":false,"today":"2026-02-30"}'

# What the mock received: the exchange got the trimmed key, everything else the token.
requests=$(printf 'GET /__mock/requests HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n' |
  openssl s_client -quiet -verify_return_error -CAfile "$ca" -connect "${base#https://}" 2>/dev/null | tail -n 1)
check "the exchanges got the refused key and the trimmed key" test \
  "$(printf '%s' "$requests" | grep -o '"authorization":"ApiKey [^"]*"' | sort -u | tr '\n' ' ')" = \
  "\"authorization\":\"ApiKey $key\" \"authorization\":\"ApiKey pk-wrong\" "
check "every other request carried the token" test \
  "$(printf '%s' "$requests" | grep -o '"authorization":"Bearer [^"]*"' | sort -u)" = "\"authorization\":\"Bearer $token\""
check "the mock saw the first sync's window" grep -q '"endDate":"2026-03-17","limit":"100","start":"0","startDate":"2024-03-16"' \
  <<< "$requests"

expect "clear the key" 0 'null' host garmin_clear_key
expect "status after clearing" 0 '{"hasKey":false,"keySource":null,"lastSync":"2026-03-17","syncOnStart":true}' \
  host garmin_status
check "no output holds the key or the token" test -z "$(grep -e "$key" -e "$token" "$work/all-output")"

expect "the test build needs the mock's address" 1 \
  'TARVOLEN_TEST_GARMIN_URL must name the mock Garmin server (https://127.0.0.1:PORT)' \
  env TARVOLEN_TEST_GARMIN_URL=https://192.0.2.1:443 "$cli" --data-dir "$d" garmin_status

if [ "$failures" -ne 0 ]; then
  echo "$failures Garmin CLI check(s) failed"
  exit 1
fi
