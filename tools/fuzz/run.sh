#!/usr/bin/env bash
# Builds the libFuzzer targets (clang-19, address and undefined-behaviour
# sanitizers) and runs each for SECONDS, seeded from the activity-file and
# import fixtures (the rounding target starts from nothing). Crashing inputs
# are left in build/fuzz/ as crash-<target>-*;
# keep each one as a regression fixture (tests/fixtures/fuzz-regressions/)
# once its fault is mended. An input counts as hung after 60 s: on a loaded
# machine a 10 s limit stops on inputs that take milliseconds.
#
#   tools/fuzz/run.sh SECONDS [TARGET...]      targets: fit gpx tcx csv rounding metrics_scan zip gzip snapshot
#                                              garmin_token garmin_activities garmin_health garmin_download share
#                                              release_notes update
#                                              (default: all)
set -euo pipefail

seconds=${1:?usage: tools/fuzz/run.sh SECONDS [TARGET...]}
shift
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(fit gpx tcx csv rounding metrics_scan zip gzip snapshot garmin_token garmin_activities
  garmin_health garmin_download share release_notes update)

root=$(cd "$(dirname "$0")/../.." && pwd)
out=${TARVOLEN_FUZZ_DIR:-$root/build/fuzz}
fixtures=$root/tests/fixtures/activity-files
regressions=$root/tests/fixtures/fuzz-regressions
mkdir -p "$out/obj" "$out/host-obj"

cxx=${CXX_FUZZ:-clang++-19}
common=(-std=c++23 -fno-exceptions -ffp-contract=off -DJSON_NOEXCEPTION -O1 -g -Wno-deprecated-declarations -I"$root")
sanitize=(-fsanitize=address,undefined -fno-sanitize-recover=undefined)

# The core sources the readers use (the dispatcher registrations and the argument
# readers of the dispatcher's file functions are left out).
mapfile -t sources < <(cd "$root" && find core/analysis/decoding core/analysis/metrics core/importing core/numbers \
  -name '*.cc' ! -name '*_functions.cc' ! -name file_bytes_arg.cc ! -name measure_activity_file.cc | sort; echo core/records/field_reader.cc; echo core/records/activity_json.cc; echo core/json_text.cc
  echo core/analysis/heart_rate/metrics_cache.cc; echo core/analysis/heart_rate/metrics_scan.cc)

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

# The share-file readers and the block model they use (no checks, no dispatcher).
mapfile -t share_sources < <(cd "$root" && printf '%s\n' core/share/share_text.cc core/share/plan_file.cc \
  core/share/progress_file.cc core/share/progress_report.cc core/share/block_cut.cc core/records/plan.cc \
  core/records/plan_json.cc core/records/field_reader.cc core/calendar/dates.cc core/numbers/rounding.cc \
  core/numbers/text_rounding.cc core/model/model_plan.cc core/model/block_span.cc core/model/blocks/block_weeks.cc \
  core/model/blocks/cutbacks.cc)
share_objects=()
for src in "${share_sources[@]}"; do share_objects+=("$(object_of "$src")"); done

# Release notes, read from an update's notes text.
notes_objects=()
for src in core/settings/release_notes.cc core/calendar/dates.cc core/numbers/rounding.cc core/numbers/text_rounding.cc; do
  notes_objects+=("$(object_of "$src")")
done


# The host sources the host readers use, built as the host is (exceptions on),
# and the libraries they call.
host_sources() {  # target -> host sources
  case $1 in
    zip) echo host/files/zip_archive.cc host/imports/activity_file_name.cc host/imports/import_file_reader.cc \
           host/imports/plain_file.cc host/files/gzip_stream.cc ;;
    gzip) echo host/files/gzip_stream.cc ;;
    snapshot) echo host/imports/snapshot_lines.cc host/store/json_check.cc host/commands/json_text_checks.cc ;;
    # The readers of Garmin's answers, with the core records they become.
    garmin_*) echo core/calendar/dates.cc core/records/health.cc host/garmin/garmin_client.cc \
                host/garmin/https_client.cc host/garmin/http_status.cc host/garmin/secret_text.cc \
                host/garmin/activity_mapping.cc host/garmin/health_days.cc host/garmin/health_fetch.cc \
                host/store/json_check.cc host/files/file_stems.cc host/files/fit_extraction.cc host/files/zip_archive.cc ;;
    # The update site's key, signature and manifest readers.
    update) echo host/updates/minisign.cc host/updates/update_manifest.cc ;;
  esac
}
host_libs() {
  case $1 in
    zip) echo -lzip -lz ;;
    gzip) echo -lz ;;
    garmin_*) echo -lcurl -lzip -lz ;;
    update) echo -lsodium ;;
  esac
}
host_common=()
for flag in "${common[@]}"; do [ "$flag" != -fno-exceptions ] && host_common+=("$flag"); done
host_objects() {  # target -> object files, rebuilt when a source or a host or core header changed
  local src obj
  for src in $(host_sources "$1"); do
    obj=$out/host-obj/$(echo "$src" | tr '/' '_').o
    if [ ! -f "$obj" ] || [ "$root/$src" -nt "$obj" ] || \
       [ -n "$(find "$root/host" "$root/core" -name '*.h' -newer "$obj" -print -quit)" ]; then
      "$cxx" "${host_common[@]}" "${sanitize[@]}" -fsanitize=fuzzer-no-link -c "$root/$src" -o "$obj"
    fi
    echo "$obj"
  done
}

seed() {  # target -> fixture files
  case $1 in
    fit) ls "$fixtures"/fit/*.fit ;;
    gpx) ls "$fixtures"/gpx/*.gpx ;;
    tcx) ls "$fixtures"/tcx/*.tcx ;;
    csv) ls "$fixtures"/strava-export/*.csv ;;
    garmin_*) ls "$root/tests/fixtures/garmin/${1#garmin_}"/* ;;
    rounding) ;;  # starts from nothing: any 17 bytes are a case
    share) ;;  # its seeds are in tests/fixtures/fuzz-seeds/share
    release_notes) ls "$root/ui/src/assets/release_notes.md" ;;
  esac
  # The import readers' seeds, and every input that once crashed a target.
  for dir in "$root/tests/fixtures/fuzz-seeds/$1" "$regressions/$1"; do
    [ -d "$dir" ] && ls "$dir"/*
  done
  true
}

for t in "${targets[@]}"; do
  case $t in
    zip | gzip | snapshot | garmin_* | update)
      mapfile -t extra < <(host_objects "$t")
      # shellcheck disable=SC2046
      "$cxx" "${host_common[@]}" "${sanitize[@]}" -fsanitize=fuzzer "$root/tools/fuzz/${t}_fuzz.cc" "${extra[@]}" \
        "${objects[@]}" $(host_libs "$t") -o "$out/${t}_fuzz" ;;
    share)
      "$cxx" "${common[@]}" "${sanitize[@]}" -fsanitize=fuzzer "$root/tools/fuzz/share_fuzz.cc" "${share_objects[@]}" \
        -o "$out/share_fuzz" ;;
    release_notes)
      "$cxx" "${common[@]}" "${sanitize[@]}" -fsanitize=fuzzer "$root/tools/fuzz/release_notes_fuzz.cc" \
        "${notes_objects[@]}" -o "$out/release_notes_fuzz" ;;
    *)
      "$cxx" "${common[@]}" "${sanitize[@]}" -fsanitize=fuzzer "$root/tools/fuzz/${t}_fuzz.cc" "${objects[@]}" -o "$out/${t}_fuzz" ;;
  esac
  corpus=$out/corpus-$t
  mkdir -p "$corpus"
  seed "$t" | while read -r f; do cp -n "$f" "$corpus/" 2>/dev/null || true; done
  if [ "$t" = csv ]; then
    # Small slices of the export too: the whole file is slow to mutate.
    head -c 4000 "$fixtures/strava-export/activities.csv" > "$corpus/activities-head.csv"
  fi
  echo "== $t: ${seconds}s"
  "$out/${t}_fuzz" -max_total_time="$seconds" -max_len="${TARVOLEN_FUZZ_MAX_LEN:-16384}" -timeout=60 -print_final_stats=1 \
    -artifact_prefix="$out/crash-$t-" "$corpus" 2>&1 | tail -n 25 | grep -E "stat::number_of_executed_units|stat::peak_rss_mb|ERROR|SUMMARY|Done|crash-" || true
done
