// libFuzzer target: activities.csv text through the CSV reader and the
// Strava row reader.
#include <cstdint>
#include <string_view>

#include "core/importing/strava_rows.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  (void)tarvolen::importing::readStravaRows(text);
  return 0;
}
