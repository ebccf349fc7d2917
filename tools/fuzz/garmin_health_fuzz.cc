// libFuzzer target: the HRV, daily-summary and sleep answers (separated by
// "---" lines) through the JSON reader into health days.
#include <cstdint>
#include <string_view>

#include "tools/fuzz/garmin_answers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tarvolen::fuzz::trapOn(tarvolen::fuzz::checkHealthInput({reinterpret_cast<const char*>(data), size}));
  return 0;
}
