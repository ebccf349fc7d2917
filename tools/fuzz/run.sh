#!/usr/bin/env bash
# Builds the libFuzzer targets (clang-19, address and undefined-behaviour
# sanitizers) and runs each for SECONDS, seeded from the activity-file
# fixtures. Crashing inputs are left in build/fuzz/ as crash-<target>-*;
# keep each one as a regression fixture once its fault is mended.
#
#   tools/fuzz/run.sh SECONDS [TARGET...]      targets: fit gpx tcx csv garmin_token
#                                              garmin_activities garmin_health garmin_download
#                                              (default: all)
set -euo pipefail

seconds=${1:?usage: tools/fuzz/run.sh SECONDS [TARGET...]}
shift
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(fit gpx tcx csv)
# The readers of Garmin's answers (seeds and past findings in tests/fixtures/garmin/KIND/).
garmin_targets=(garmin_token garmin_activities garmin_health garmin_download)
[ $# -eq 0 ] && targets+=("${garmin_targets[@]}")

root=$(cd "$(dirname "$0")/../.." && pwd)
out=${TARVOLEN_FUZZ_DIR:-$root/build/fuzz}
fixtures=$root/tests/fixtures/activity-files
mkdir -p "$out/obj"

cxx=${CXX_FUZZ:-clang++-19}
common=(-std=c++23 -fno-exceptions -ffp-contract=off -DJSON_NOEXCEPTION -O1 -g -Wno-deprecated-declarations -I"$root")
sanitize=(-fsanitize=address,undefined -fno-sanitize-recover=undefined)

# The core sources the readers use (the dispatcher registrations are left out).
mapfile -t sources < <(cd "$root" && find core/analysis/decoding core/analysis/metrics core/importing core/numbers \
  -name '*.cc' ! -name '*_functions.cc' | sort; echo core/records/field_reader.cc)

object_of() {  # source -> its object file, compiled when missing or stale
  local obj=$out/obj/$(echo "$1" | tr '/' '_').o
  # Rebuilt when its source or any core or host header changed since.
  if [ ! -f "$obj" ] || [ "$root/$1" -nt "$obj" ] || [ -n "$(find "$root/core" "$root/host" -name '*.h' -newer "$obj" -print -quit)" ]; then
    "$cxx" "${common[@]}" "${sanitize[@]}" -fsanitize=fuzzer-no-link -c "$root/$1" -o "$obj"
  fi
  echo "$obj"
}

objects=()
for src in "${sources[@]}"; do objects+=("$(object_of "$src")"); done

# What the Garmin answer targets add: the host's readers of those answers and
# the core records they become, with the libraries behind the HTTPS client and
# the ZIP reader.
garmin_sources=(core/calendar/dates.cc core/records/activity_json.cc core/records/health.cc
  host/garmin/garmin_client.cc host/garmin/https_client.cc host/garmin/http_status.cc host/garmin/secret_text.cc
  host/garmin/activity_mapping.cc host/garmin/health_days.cc host/garmin/health_fetch.cc
  host/store/json_check.cc host/files/file_stems.cc host/files/fit_extraction.cc)
garmin_libs=(-lcurl -lzip)
extra_objects() {  # target -> object files beyond the core readers'
  case $1 in
    garmin_*) for src in "${garmin_sources[@]}"; do object_of "$src"; done ;;
  esac
}
extra_libs() {
  case $1 in
    garmin_*) echo "${garmin_libs[@]}" ;;
  esac
}

seed() {  # target -> fixture files
  case $1 in
    fit) ls "$fixtures"/fit/*.fit ;;
    gpx) ls "$fixtures"/gpx/*.gpx ;;
    tcx) ls "$fixtures"/tcx/*.tcx ;;
    csv) ls "$fixtures"/strava-export/*.csv ;;
    garmin_*) ls "$root/tests/fixtures/garmin/${1#garmin_}"/* ;;
  esac
}

for t in "${targets[@]}"; do
  mapfile -t more < <(extra_objects "$t")
  # shellcheck disable=SC2046
  "$cxx" "${common[@]}" "${sanitize[@]}" -fsanitize=fuzzer "$root/tools/fuzz/${t}_fuzz.cc" "${objects[@]}" "${more[@]}" \
    $(extra_libs "$t") -o "$out/${t}_fuzz"
  corpus=$out/corpus-$t
  mkdir -p "$corpus"
  seed "$t" | while read -r f; do cp -n "$f" "$corpus/" 2>/dev/null || true; done
  if [ "$t" = csv ]; then
    # Small slices of the export too: the whole file is slow to mutate.
    head -c 4000 "$fixtures/strava-export/activities.csv" > "$corpus/activities-head.csv"
  fi
  echo "== $t: ${seconds}s"
  "$out/${t}_fuzz" -max_total_time="$seconds" -max_len="${TARVOLEN_FUZZ_MAX_LEN:-16384}" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$out/crash-$t-" "$corpus" 2>&1 | tail -n 25 | grep -E "stat::number_of_executed_units|stat::peak_rss_mb|ERROR|SUMMARY|Done|crash-" || true
done
