#!/usr/bin/env bash
# Builds the libFuzzer targets (clang-19, address and undefined-behaviour
# sanitizers) and runs each for SECONDS, seeded from the activity-file
# fixtures (the rounding target starts from nothing). Crashing inputs are left
# in build/fuzz/ as crash-<target>-*; keep each one as a regression fixture
# once its fault is mended.
#
#   tools/fuzz/run.sh SECONDS [TARGET...]      targets: fit gpx tcx csv rounding (default: all)
set -euo pipefail

seconds=${1:?usage: tools/fuzz/run.sh SECONDS [TARGET...]}
shift
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(fit gpx tcx csv rounding)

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

objects=()
for src in "${sources[@]}"; do
  obj=$out/obj/$(echo "$src" | tr '/' '_').o
  # Rebuilt when its source or any core header changed since.
  if [ ! -f "$obj" ] || [ "$root/$src" -nt "$obj" ] || [ -n "$(find "$root/core" -name '*.h' -newer "$obj" -print -quit)" ]; then
    "$cxx" "${common[@]}" "${sanitize[@]}" -fsanitize=fuzzer-no-link -c "$root/$src" -o "$obj"
  fi
  objects+=("$obj")
done

seed() {  # target -> fixture files
  case $1 in
    fit) ls "$fixtures"/fit/*.fit ;;
    gpx) ls "$fixtures"/gpx/*.gpx ;;
    tcx) ls "$fixtures"/tcx/*.tcx ;;
    csv) ls "$fixtures"/strava-export/*.csv ;;
    rounding) ;;  # starts from nothing: any 17 bytes are a case
  esac
}

for t in "${targets[@]}"; do
  "$cxx" "${common[@]}" "${sanitize[@]}" -fsanitize=fuzzer "$root/tools/fuzz/${t}_fuzz.cc" "${objects[@]}" -o "$out/${t}_fuzz"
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
